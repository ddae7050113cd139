#pragma once

#include <string>

namespace testsupport {

// Rock salt as the example file gives it.
inline std::string RockSaltPath() {
    return EWALD_EXAMPLES_DIR "/rock-salt.cif";
}

// The six cell items of a CIF.
inline std::string CifCell(double a, double b, double c, double alpha, double beta, double gamma) {
    return "_cell_length_a " + std::to_string(a) + "\n_cell_length_b " + std::to_string(b) +
           "\n_cell_length_c " + std::to_string(c) + "\n_cell_angle_alpha " + std::to_string(alpha) +
           "\n_cell_angle_beta " + std::to_string(beta) + "\n_cell_angle_gamma " + std::to_string(gamma) +
           "\n";
}

// The head of an atom-site loop whose rows give label, type, x, y, z, occupancy and U.
inline const char* const CifAtomSiteLoop =
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
    "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_occupancy\n"
    "_atom_site_U_iso_or_equiv\n";

} // namespace testsupport
