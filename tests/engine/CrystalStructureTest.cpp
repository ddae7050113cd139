/*
 * Checks that a crystal structure read from a CIF file yields the right amplitudes, and that an
 * unusable file is refused with a helpful message. The rock-salt test reads one good file and
 * passes the cell edge it finds there through CubicStol2 to get the s² that Amplitude takes beside
 * the indices. The refusal test writes small faulty files through StructureFiles, reads each one
 * and compares the start of the StructureError text.
 */
#include "engine/CrystalStructure.h"
#include "support/StructureFiles.h"

#include <gmock/gmock.h>

namespace {

using engine::CrystalStructure;

// s² = 1/(4d²) of a cubic cell.
double CubicStol2(double a, int h, int k, int l) {
    // The 4.0 makes the division floating point. For a = 5.6402 and (2, 0, 0) this is 4 / (4 ·
    // 31.812), about 0.0314.
    return (h * h + k * k + l * l) / (4.0 * a * a);
}

TEST(CrystalStructureTest, RockSaltAmplitudesCountEachIonOnItsSpecialPositionOnce) {
    const CrystalStructure salt = CrystalStructure::Read(testsupport::RockSaltPath());
    EXPECT_EQ(salt.Group().HermannMauguin(), "F m -3 m");
    EXPECT_EQ(salt.Name(), "NaCl");
    EXPECT_EQ(salt.AtomCount(), 8u); // four Na, four Cl
    const double a = salt.Cell().a;
    EXPECT_DOUBLE_EQ(a, 5.6402);
    // With all indices even the two ions scatter in phase, with all odd they oppose each other,
    // hence 83.0 against 17.7. Counting an ion once per symmetry operation would inflate both.
    EXPECT_NEAR(salt.Amplitude(2, 0, 0, CubicStol2(a, 2, 0, 0)), 83.0, 0.05);
    EXPECT_NEAR(salt.Amplitude(1, 1, 1, CubicStol2(a, 1, 1, 1)), 17.7, 0.05);
    // Mixed parity is extinct under F centring; the tolerance allows for rounding left over when
    // the terms cancel.
    EXPECT_NEAR(salt.Amplitude(1, 0, 0, CubicStol2(a, 1, 0, 0)), 0.0, 1e-9);
    // Without an anomalous part Friedel mates are equal.
    EXPECT_DOUBLE_EQ(salt.Amplitude(3, 1, 1, CubicStol2(a, 3, 1, 1)),
                     salt.Amplitude(-3, -1, -1, CubicStol2(a, 3, 1, 1)));
}

TEST(CrystalStructureTest, BadFilesAreRefusedNamingTheFileAndTheProblem) {
    testsupport::StructureFiles files;
    const char* const atoms = "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                              "_atom_site_fract_y\n_atom_site_fract_z\nNa1 Na 0 0 0\n";
    const char* const cell = "_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
                             "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
    const std::string group = "_symmetry_space_group_name_H-M 'P 1'\n";
    const struct {
        const char* file;
        std::string text; // empty: the file is not written
        const char* problem;
    } cases[] = {
        {"missing.cif", "", "missing.cif: the file cannot be read"},
        {"prose.cif", "This is not a CIF file.\n", "prose.cif: not a CIF file"},
        {"unclosed.cif", "data_x\n_cell_length_a 'five\n", "unclosed.cif: not a CIF file"},
        {"empty.cif", "# nothing\n", "empty.cif: the file holds no data block"},
        {"nocell.cif", "data_x\n" + group + atoms, "nocell.cif: the file gives no unit cell"},
        {"noatoms.cif", "data_x\n" + std::string(cell) + group, "noatoms.cif: the file gives no atom sites"},
        {"nogroup.cif", "data_x\n" + std::string(cell) + atoms, "nogroup.cif: the file gives no space group"},
        {"badgroup.cif", "data_x\n" + std::string(cell) + "_symmetry_space_group_name_H-M 'Q 9'\n" + atoms,
         "badgroup.cif: the space group 'Q 9' is unknown"},
    };
    for (const auto& c : cases) {
        const std::string path = c.text.empty() ? files.PathOf(c.file) : files.Write(c.file, c.text.c_str());
        try {
            CrystalStructure::Read(path);
            // Reached only when Read does not throw, so a file accepted by mistake fails the test.
            ADD_FAILURE() << c.file << " was read";
        } catch (const engine::StructureError& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith(c.problem)) << c.file;
        }
    }
}

} // namespace
