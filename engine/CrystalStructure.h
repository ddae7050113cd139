#pragma once

#include "engine/SpaceGroup.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A structure file that cannot be used; the message names the file and the problem.
class StructureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A small-molecule crystal structure read from a CIF file: its cell, its space
// group and every atom of the unit cell, each counted once also on a special
// position. Scatters X-rays kinematically with the IT92 form factors and
// isotropic displacements, without an anomalous part, so |F(hkl)| = |F(−h−k−l)|.
class CrystalStructure {
public:
    // Throws StructureError when the file cannot be read or holds no usable structure.
    static CrystalStructure Read(const std::string& path);

    const std::string& Path() const { return path_; }
    std::string FileName() const;
    // The data block's name, "NaCl" for "data_NaCl".
    const std::string& Name() const { return name_; }
    const CellParameters& Cell() const { return cell_; }
    const SpaceGroup& Group() const { return group_; }
    std::size_t AtomCount() const { return atoms_.size(); }

    // |F(hkl)| in electrons, with s² = (sin θ / λ)² = 1 / (4 d²) in Å⁻².
    double Amplitude(int h, int k, int l, double stol2) const;

private:
    struct Atom {
        double x, y, z;        // fractional
        double occupancy;      // chemical occupancy of the site
        double uIso;           // Å²
        std::size_t scatterer; // index into scatterers_
    };
    CrystalStructure() = default;

    std::string path_, name_;
    CellParameters cell_;
    SpaceGroup group_;
    std::vector<Atom> atoms_;
    std::vector<int> scatterers_; // atomic numbers of the elements present
};

} // namespace engine
