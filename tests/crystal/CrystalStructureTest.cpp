#include "crystal/CrystalStructure.h"
#include "support/CifTexts.h"
#include "support/WrittenFiles.h"

#include <gemmi/it92.hpp>
#include <gemmi/symmetry.hpp>
#include <gmock/gmock.h>

#include <complex>
#include <numbers>

namespace {

using crystal::CrystalStructure;
using testsupport::CifAtomSiteLoop;
using testsupport::CifCell;

// s² = 1/(4d²) of a cubic cell.
double CubicStol2(double a, int h, int k, int l) {
    return (h * h + k * k + l * l) / (4.0 * a * a);
}

// One atom of a whole unit cell, as a test writes it down.
struct CellAtom {
    gemmi::El element;
    double x, y, z;
    double occupancy = 1, uIso = 0;
};

// |F| summed over the atoms given, one term each: the reference the reader's results are held to.
double SummedAmplitude(const std::vector<CellAtom>& atoms, int h, int k, int l, double stol2) {
    std::complex<double> f = 0;
    for (const CellAtom& atom : atoms) {
        const double scattering = gemmi::IT92<double>::get(atom.element).calculate_sf(stol2) *
                                  atom.occupancy *
                                  std::exp(-8 * std::numbers::pi * std::numbers::pi * atom.uIso * stol2);
        f += std::polar(scattering, 2 * std::numbers::pi * (h * atom.x + k * atom.y + l * atom.z));
    }
    return std::abs(f);
}

// Each atom moved by each of the translations.
std::vector<CellAtom> Translated(const std::vector<CellAtom>& atoms,
                                 const std::vector<std::array<double, 3>>& shifts) {
    std::vector<CellAtom> all;
    for (const std::array<double, 3>& t : shifts)
        for (CellAtom atom : atoms) {
            atom.x += t[0];
            atom.y += t[1];
            atom.z += t[2];
            all.push_back(atom);
        }
    return all;
}

const std::vector<std::array<double, 3>> FaceCentring = {
    {0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}};

// Every operation of a setting, as a CIF's operator loop lists them.
std::string OperatorLoop(const char* tag, const char* setting) {
    std::string loop = std::string("loop_\n") + tag + "\n";
    for (const gemmi::Op& op : gemmi::find_spacegroup_by_name(setting)->operations())
        loop.append("'").append(op.triplet()).append("'\n");
    return loop;
}

TEST(CrystalStructureTest, RockSaltAmplitudesCountEachIonOnItsSpecialPositionOnce) {
    const CrystalStructure salt = CrystalStructure::Read(testsupport::RockSaltPath());
    EXPECT_EQ(salt.Group().HermannMauguin(), "F m -3 m");
    EXPECT_EQ(salt.Name(), "NaCl");
    EXPECT_EQ(salt.AtomCount(), 8u); // four Na, four Cl
    const double a = salt.Cell().a;
    EXPECT_DOUBLE_EQ(a, 5.6402);
    EXPECT_NEAR(salt.Amplitude(2, 0, 0, CubicStol2(a, 2, 0, 0)), 83.0, 0.05);
    EXPECT_NEAR(salt.Amplitude(1, 1, 1, CubicStol2(a, 1, 1, 1)), 17.7, 0.05);
    EXPECT_NEAR(salt.Amplitude(1, 0, 0, CubicStol2(a, 1, 0, 0)), 0.0, 1e-9);
    // Without an anomalous part Friedel mates are equal.
    EXPECT_DOUBLE_EQ(salt.Amplitude(3, 1, 1, CubicStol2(a, 3, 1, 1)),
                     salt.Amplitude(-3, -1, -1, CubicStol2(a, 3, 1, 1)));
}

// Database files often name "F d -3 m" without its origin choice and list the
// operators of origin choice 2; the operators decide.
TEST(CrystalStructureTest, SiliconTakesItsGroupFromItsOperatorsInEitherOriginChoice) {
    const double a = 5.431, u = 0.0058;
    const struct {
        const char* file;
        const char* operatorTag;
        const char* setting;
        double site; // x = y = z of Si
        const char* symbol;
        const char* group;
        bool noted;
    } cases[] = {
        {"origin2.cif", "_space_group_symop_operation_xyz", "F d -3 m:2", 0.125, "F d -3 m", "F d -3 m:2",
         true},
        {"origin1.cif", "_symmetry_equiv_pos_as_xyz", "F d -3 m:1", 0, "F d -3 m", "F d -3 m:1", false},
    };
    testsupport::WrittenFiles files;
    for (const auto& c : cases) {
        const std::string s = std::to_string(c.site);
        const std::string path = files.Write(
            c.file, "data_Si\n" + CifCell(a, a, a, 90, 90, 90) + "_symmetry_space_group_name_H-M '" +
                        c.symbol + "'\n" + OperatorLoop(c.operatorTag, c.setting) + CifAtomSiteLoop +
                        "Si1 Si " + s + " " + s + " " + s + " 1 " + std::to_string(u) + "\n");
        const CrystalStructure silicon = CrystalStructure::Read(path);
        EXPECT_EQ(silicon.Group().HermannMauguin(), c.group) << c.file;
        EXPECT_EQ(silicon.SymmetryNote().empty(), !c.noted) << silicon.SymmetryNote();
        EXPECT_EQ(silicon.AtomCount(), 8u) << c.file;
        // The diamond structure: two atoms ± (1/8 1/8 1/8) about the inversion centre, with F centring.
        const double shift = c.site == 0 ? 0.125 : 0;
        const std::vector<CellAtom> diamond =
            Translated({{gemmi::El::Si, 0.125 - shift, 0.125 - shift, 0.125 - shift, 1, u},
                        {gemmi::El::Si, -0.125 - shift, -0.125 - shift, -0.125 - shift, 1, u}},
                       FaceCentring);
        const int reflections[][3] = {{1, 1, 1}, {2, 2, 0}, {2, 2, 2}, {2, 0, 0},
                                      {3, 1, 1}, {4, 0, 0}, {3, 3, 1}};
        for (const auto& hkl : reflections) {
            const double stol2 = CubicStol2(a, hkl[0], hkl[1], hkl[2]);
            EXPECT_NEAR(silicon.Amplitude(hkl[0], hkl[1], hkl[2], stol2),
                        SummedAmplitude(diamond, hkl[0], hkl[1], hkl[2], stol2), 1e-9)
                << c.file << " " << hkl[0] << hkl[1] << hkl[2];
        }
        EXPECT_GT(silicon.Amplitude(2, 2, 0, CubicStol2(a, 2, 2, 0)), 50.0) << c.file;
        EXPECT_LT(silicon.Amplitude(2, 2, 2, CubicStol2(a, 2, 2, 2)), 1e-9) << c.file;
    }
}

// A P 2₁/c structure whose operators are those of the n-glide setting: the atoms
// and the absences follow the operators, and the symbol's disagreement is noted.
TEST(CrystalStructureTest, OperatorsOutrankAMonoclinicSymbolOfAnotherSetting) {
    testsupport::WrittenFiles files;
    const double x = 0.1234, y = 0.2345, z = 0.3456;
    const std::string path = files.Write(
        "p21n.cif", "data_m\n" + CifCell(7, 8, 9, 90, 101.5, 90) +
                        "_symmetry_space_group_name_H-M 'P 1 21/c 1'\n_symmetry_Int_Tables_number 14\n"
                        "loop_\n_space_group_symop_operation_xyz\n'x, y, z'\n'-x+1/2, y+1/2, -z+1/2'\n"
                        "'-x, -y, -z'\n'x-1/2, -y-1/2, z-1/2'\n" +
                        CifAtomSiteLoop + "Cl1 Cl 0.1234 0.2345 0.3456 1 0.02\n");
    const CrystalStructure s = CrystalStructure::Read(path);
    EXPECT_EQ(s.Group().HermannMauguin(), "P 1 21/n 1");
    EXPECT_THAT(s.SymmetryNote(), ::testing::HasSubstr("'P 1 21/c 1' names P 1 21/c 1"));
    EXPECT_THAT(s.SymmetryNote(), ::testing::Not(::testing::HasSubstr("number")));
    EXPECT_EQ(s.AtomCount(), 4u);
    const std::vector<CellAtom> cell = {{gemmi::El::Cl, x, y, z, 1, 0.02},
                                        {gemmi::El::Cl, 0.5 - x, 0.5 + y, 0.5 - z, 1, 0.02},
                                        {gemmi::El::Cl, -x, -y, -z, 1, 0.02},
                                        {gemmi::El::Cl, x + 0.5, 0.5 - y, z + 0.5, 1, 0.02}};
    const double stol2 = 0.01;
    for (const auto& hkl :
         std::vector<std::array<int, 3>>{{1, 0, 1}, {1, 0, 2}, {0, 1, 0}, {2, 3, -1}, {1, 1, 1}})
        EXPECT_NEAR(s.Amplitude(hkl[0], hkl[1], hkl[2], stol2),
                    SummedAmplitude(cell, hkl[0], hkl[1], hkl[2], stol2), 1e-9)
            << hkl[0] << hkl[1] << hkl[2];
    // The n glide absences h0l with h + l odd; the c glide's would be l odd.
    EXPECT_TRUE(s.Group().IsAbsent(1, 0, 0));
    EXPECT_FALSE(s.Group().IsAbsent(1, 0, 1));
    EXPECT_LT(s.Amplitude(2, 0, 1, stol2), 1e-9);
    EXPECT_GT(s.Amplitude(1, 0, 1, stol2), 1.0);
}

// A bromine split across an inversion centre, 0.36 Å from its image, is two half
// atoms; an atom on the centre with full occupancy is one atom.
TEST(CrystalStructureTest, OnlyImagesWithinTheRoundingOfTheCoordinatesAreOneAtom) {
    testsupport::WrittenFiles files;
    const std::string triclinic = CifCell(20, 11, 12, 90, 90, 90) + "_symmetry_space_group_name_H-M 'P -1'\n";
    const struct {
        const char* file;
        std::string head;
        const char* row;
        std::vector<CellAtom> cell;
    } cases[] = {
        {"split.cif",
         triclinic,
         "Br1 Br 0.0180 0.5000 0.5000 0.5 0.03",
         {{gemmi::El::Br, 0.018, 0.5, 0.5, 0.5, 0.03}, {gemmi::El::Br, -0.018, 0.5, 0.5, 0.5, 0.03}}},
        {"centre.cif",
         triclinic,
         "Br1 Br 0.0000 0.5000 0.5000 1 0.03",
         {{gemmi::El::Br, 0, 0.5, 0.5, 1, 0.03}}},
        // A coordinate written with one decimal does not make its neighbours' coarse.
        {"coarse.cif",
         triclinic,
         "Br1 Br 0.5 0.10 0.05 1 0.03",
         {{gemmi::El::Br, 0.5, 0.1, 0.05, 1, 0.03}, {gemmi::El::Br, 0.5, -0.1, -0.05, 1, 0.03}}},
        // On the threefold axis at (1/3 2/3 z) to three decimals: the images lie 0.03 Å
        // apart, within the rounding of the coordinates, so they are one atom.
        {"threefold.cif",
         CifCell(30, 30, 10, 90, 90, 120) + "_symmetry_space_group_name_H-M 'P 3'\n",
         "Br1 Br 0.333 0.667 0.1 1 0.03",
         {{gemmi::El::Br, 0.333, 0.667, 0.1, 1, 0.03}}},
    };
    for (const auto& c : cases) {
        const std::string path = files.Write(c.file, "data_b\n" + c.head + CifAtomSiteLoop + c.row + "\n");
        const CrystalStructure s = CrystalStructure::Read(path);
        EXPECT_EQ(s.AtomCount(), c.cell.size()) << c.file;
        for (const auto& hkl : std::vector<std::array<int, 3>>{{1, 0, 0}, {5, 1, 0}, {12, 0, 1}, {3, 2, 2}}) {
            const double stol2 = 0.02;
            EXPECT_NEAR(s.Amplitude(hkl[0], hkl[1], hkl[2], stol2),
                        SummedAmplitude(c.cell, hkl[0], hkl[1], hkl[2], stol2), 1e-9)
                << c.file << " " << hkl[0] << hkl[1] << hkl[2];
        }
    }
}

// Corundum, α-Al₂O₃, in R -3 c: hexagonal axes (a = 4.7589, c = 12.991 Å) and
// rhombohedral ones (a = 5.1284 Å, α = 55.28°). Each setting expands its atoms and
// takes its lattice group from the cell's axes; both give the same amplitudes.
TEST(CrystalStructureTest, CorundumGivesTheSameAmplitudesInBothSettings) {
    testsupport::WrittenFiles files;
    const double ah = 4.7589, ch = 12.991;
    const double ar = std::sqrt(ah * ah / 3 + ch * ch / 9);
    const double alpha =
        2 * std::asin(3 * ah / (2 * std::sqrt(3 * ah * ah + ch * ch))) * 180 / std::numbers::pi;
    const double zAl = 0.35216, xO = 0.30624;
    const std::string hexagonal =
        files.Write("hexagonal.cif", "data_corundum\n" + CifCell(ah, ah, ch, 90, 90, 120) +
                                         "_symmetry_space_group_name_H-M 'R -3 c'\n" + CifAtomSiteLoop +
                                         "Al1 Al 0 0 0.35216 1 0\nO1 O 0.30624 0 0.25 1 0\n");
    // The same atoms in rhombohedral coordinates: x_r = x_h + z_h, y_r = −x_h + y_h + z_h, z_r = −y_h + z_h.
    const std::string rhombohedral = files.Write(
        "rhombohedral.cif", "data_corundum\n" + CifCell(ar, ar, ar, alpha, alpha, alpha) +
                                "_symmetry_space_group_name_H-M 'R -3 c'\n" + CifAtomSiteLoop +
                                "Al1 Al 0.35216 0.35216 0.35216 1 0\nO1 O 0.55624 -0.05624 0.25 1 0\n");
    const CrystalStructure hex = CrystalStructure::Read(hexagonal);
    const CrystalStructure rho = CrystalStructure::Read(rhombohedral);
    EXPECT_EQ(hex.Group().HermannMauguin(), "R -3 c:H");
    EXPECT_EQ(rho.Group().HermannMauguin(), "R -3 c:R");
    EXPECT_EQ(hex.AtomCount(), 30u);
    EXPECT_EQ(rho.AtomCount(), 10u);
    // The rhombohedral cell written out: Al on 4c (x x x), O on 6e (x, ½−x, ¼) of R -3 c.
    const double x = zAl, o = xO + 0.25;
    std::vector<CellAtom> cell;
    for (const double v : {x, 0.5 - x, -x, 0.5 + x})
        cell.push_back({gemmi::El::Al, v, v, v});
    for (const std::array<double, 3> p : std::vector<std::array<double, 3>>{{o, 0.5 - o, 0.25},
                                                                            {0.25, o, 0.5 - o},
                                                                            {0.5 - o, 0.25, o},
                                                                            {-o, 0.5 + o, 0.75},
                                                                            {0.75, -o, 0.5 + o},
                                                                            {0.5 + o, 0.75, -o}})
        cell.push_back({gemmi::El::O, p[0], p[1], p[2]});
    // Hexagonal indices with −H + K + L = 3n, and the rhombohedral ones of the same reflection.
    for (const auto& hkl : std::vector<std::array<int, 3>>{
             {0, 1, 2}, {1, 0, 4}, {1, 1, 0}, {0, 0, 6}, {1, 1, 3}, {0, 2, 4}, {1, 1, 6}, {0, 0, 3}}) {
        const int H = hkl[0], K = hkl[1], L = hkl[2];
        const int h = (2 * H + K + L) / 3, k = (-H + K + L) / 3, l = (-H - 2 * K + L) / 3;
        const double stol2 = ((4.0 / 3.0) * (H * H + H * K + K * K) / (ah * ah) + L * L / (ch * ch)) / 4;
        const double reference = SummedAmplitude(cell, h, k, l, stol2);
        EXPECT_NEAR(rho.Amplitude(h, k, l, stol2), reference, 1e-9) << H << K << L;
        // The hexagonal cell holds three rhombohedral ones.
        EXPECT_NEAR(hex.Amplitude(H, K, L, stol2), 3 * reference, 1e-8) << H << K << L;
    }
    EXPECT_LT(hex.Amplitude(0, 0, 3, 0.01), 1e-9); // the c glide
}

TEST(CrystalStructureTest, HallSymbolOrNumberAloneGiveTheGroup) {
    testsupport::WrittenFiles files;
    const std::string atoms = std::string(CifAtomSiteLoop) + "Si1 Si 0.125 0.125 0.125 1 0\n";
    const struct {
        const char* file;
        std::string symmetry;
        const char* group;
        std::size_t atomCount;
        const char* note; // nullptr: none
    } cases[] = {
        {"hall.cif", "_space_group_name_Hall '-F 4vw 2vw 3'\n", "F d -3 m:2", 8, nullptr},
        {"oldhall.cif", "_symmetry_space_group_name_Hall '-F 4vw 2vw 3'\n_space_group_IT_number 227\n",
         "F d -3 m:2", 8, nullptr},
        {"number.cif", "_space_group_IT_number 227\n", "F d -3 m:1", 16, nullptr},
        {"hallsymbol.cif", "_space_group_name_Hall '-F 4vw 2vw 3'\n_space_group_name_H-M_alt 'F d -3 m'\n",
         "F d -3 m:2", 8, "F d -3 m:2 from the Hall symbol (the symbol 'F d -3 m' names F d -3 m:1)"},
        {"wrongnumber.cif", "_space_group_name_H-M_alt 'F d -3 m:2'\n_space_group_IT_number 225\n",
         "F d -3 m:2", 8, "F d -3 m:2 from the symbol (the number '225' names F m -3 m)"},
    };
    for (const auto& c : cases) {
        const CrystalStructure s = CrystalStructure::Read(
            files.Write(c.file, "data_Si\n" + CifCell(5.431, 5.431, 5.431, 90, 90, 90) + c.symmetry + atoms));
        EXPECT_EQ(s.Group().HermannMauguin(), c.group) << c.file;
        EXPECT_EQ(s.AtomCount(), c.atomCount) << c.file;
        EXPECT_EQ(s.SymmetryNote(), c.note ? c.note : "") << c.file;
    }
}

TEST(CrystalStructureTest, ChargedTypesScatterAsNeutralAtomsAndSaySo) {
    testsupport::WrittenFiles files;
    const std::string path = files.Write(
        "salt.cif", "data_NaCl\n" + CifCell(5.64, 5.64, 5.64, 90, 90, 90) +
                        "_symmetry_space_group_name_H-M 'F m -3 m'\n" + CifAtomSiteLoop +
                        "Na1 Na+ 0 0 0 1 0.01\nCl1 Cl1- 0.5 0.5 0.5 1 0.01\nFe1 Fe3+ 0.25 0.25 0.25 0 0\n");
    const CrystalStructure ions = CrystalStructure::Read(path);
    EXPECT_EQ(ions.IonNote(), "ions scatter as neutral atoms (Na+, Cl1-, Fe3+)");
    const std::vector<CellAtom> cell = Translated(
        {{gemmi::El::Na, 0, 0, 0, 1, 0.01}, {gemmi::El::Cl, 0.5, 0.5, 0.5, 1, 0.01}}, FaceCentring);
    for (const auto& hkl : std::vector<std::array<int, 3>>{{1, 1, 1}, {2, 0, 0}, {3, 1, 1}}) {
        const double stol2 = CubicStol2(5.64, hkl[0], hkl[1], hkl[2]);
        EXPECT_NEAR(ions.Amplitude(hkl[0], hkl[1], hkl[2], stol2),
                    SummedAmplitude(cell, hkl[0], hkl[1], hkl[2], stol2), 1e-9);
    }
}

// Unknown ('?') and inapplicable ('.') occupancies mean a full site; U and B are read alike.
TEST(CrystalStructureTest, UnknownOccupancyIsFullAndBIsReadAsU) {
    testsupport::WrittenFiles files;
    const std::string head =
        "data_x\n" + CifCell(6, 7, 8, 90, 90, 90) + "_symmetry_space_group_name_H-M 'P 1'\n";
    const std::vector<CellAtom> cell = {{gemmi::El::Fe, 0.1, 0.2, 0.3, 1, 0.05}};
    for (const std::string& rows :
         {std::string(CifAtomSiteLoop) + "Fe1 Fe 0.1 0.2 0.3 ? 0.05\n",
          std::string(CifAtomSiteLoop) + "Fe1 Fe 0.1 0.2 0.3 . 0.05\n",
          std::string("loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                      "_atom_site_B_iso_or_equiv\nFe1 0.1 0.2 0.3 ") +
              std::to_string(0.05 * 8 * std::numbers::pi * std::numbers::pi) + "\n"}) {
        const CrystalStructure s = CrystalStructure::Read(files.Write("fe.cif", head + rows));
        ASSERT_EQ(s.AtomCount(), 1u);
        EXPECT_NEAR(s.Amplitude(1, 2, 3, 0.05), SummedAmplitude(cell, 1, 2, 3, 0.05), 1e-6) << rows;
    }
}

} // namespace
