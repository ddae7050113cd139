/*
 * Feeds CrystalStructure::Read input it has to turn down and compares the text of the
 * StructureError, then checks some neighbouring input it has to accept. CIF texts are glued
 * together from shared pieces, WrittenFiles puts them on disk, and RefusalOf reads the path and
 * turns the outcome into a string. ExpectRefused does this for a whole table and compares how the
 * messages start, file name included. The stop test takes another way: there the read ends in
 * WorkStopped once a check installed by the test answers true.
 */
#include "crystal/CrystalStructure.h"
#include "foundation/StopCheck.h"
#include "support/CifTexts.h"
#include "support/WrittenFiles.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using crystal::CrystalStructure;
using ::testing::StartsWith;
using testsupport::CifAtomSiteLoop;
using testsupport::CifCell;

// Three different lengths and right angles, a cell that P 1 accepts. The pieces are joined with no
// separator, so this text and P1 must both end their own line, or the next tag would run into the
// last value.
const std::string Cell = CifCell(6, 7, 8, 90, 90, 90);
const std::string P1 = "_symmetry_space_group_name_H-M 'P 1'\n";

// A triclinic file with one atom row written after the site loop's head.
std::string WithAtom(const std::string& row) {
    // The row must give one value per column of the loop: label, type symbol, x, y, z, occupancy
    // and U. It may contain a line break to add a second atom, as "second.cif" does below.
    return "data_x\n" + Cell + P1 + CifAtomSiteLoop + row + "\n";
}

// Turns the outcome of a read into a string, so that refusals and successes can be compared in one
// table. Only a StructureError counts as a refusal; another exception passes through and fails the
// running test.
std::string RefusalOf(const std::string& path) {
    try {
        CrystalStructure::Read(path);
    } catch (const crystal::StructureError& e) {
        return e.what();
    }
    // Cannot be mistaken for a refusal in ExpectRefused, whose expected texts begin with the file
    // name and a colon.
    return "read";
}

struct RefusedText {
    // Serves twice: the text is written under this name, and the message must begin with it.
    const char* file;
    std::string text;
    std::string message; // its start
};

// Writes the texts, reads them back and checks how the messages begin. A case {"empty.cif", text,
// "the file holds no data block"} expects "empty.cif: the file holds no data block" and lets more
// text follow. A file that is accepted yields "read" and so fails its case.
void ExpectRefused(const std::vector<RefusedText>& cases) {
    testsupport::WrittenFiles files;
    for (const RefusedText& c : cases)
        EXPECT_THAT(RefusalOf(files.Write(c.file, c.text)),
                    StartsWith(std::string(c.file) + ": " + c.message))
            << c.file;
}

// The paths here lead to something other than a plain readable file. Unlike the tables that go
// through ExpectRefused, this one compares the whole message, so nothing may follow the expected
// text.
TEST(StructureRefusalTest, WhatIsNotAReadableRegularFileIsRefusedSayingWhy) {
    testsupport::WrittenFiles files;
    ASSERT_TRUE(std::filesystem::create_directory(files.PathOf("folder")));
    // The link's target is its own name, taken relative to the folder it lies in, so following it
    // leads back to the link until the system gives up.
    ASSERT_EQ(::symlink("loop.cif", files.PathOf("loop.cif").c_str()), 0);
    // A plain blocking open of a FIFO for reading waits for a writer, and none comes here. A
    // reader that opened the path before looking at its type would hang the test instead of
    // failing it.
    ASSERT_EQ(::mkfifo(files.PathOf("fifo.cif").c_str(), 0600), 0);
    // 100 MB that take no room on the disk.
    const std::string big = files.Write("big.cif", "");
    // Extends the empty file to 100,000,000 bytes, twice the 50 MB bound. The refusal has to come
    // from the size, as the content is nothing but zero bytes.
    ASSERT_EQ(::truncate(big.c_str(), 100'000'000), 0);
    // The content is a good structure, so the permission is the one possible reason for a refusal,
    // and a user who may read it anyway gets "read".
    const std::string unreadable = files.Write("locked.cif", WithAtom("C1 C 0 0 0 1 0"));
    ::chmod(unreadable.c_str(), 0);
    // Mode 0 does not hold root back. Asking the system, not assuming, lets the last case expect
    // the right outcome under either kind of user.
    const bool root = ::access(unreadable.c_str(), R_OK) == 0; // root reads it anyway

    // The message names the last part of the path: "missing.cif/x.cif" is reported as x.cif. That
    // path runs through a missing name, while "big.cif/x.cif" runs through a regular file, hence
    // the two different reasons. An empty path has no last part, so general words stand in for the
    // name. The 5000-letter name is cut to 100 letters and an ellipsis, and the bracketed reason
    // is the system's own error text.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {files.PathOf("missing.cif"), "missing.cif: there is no such file"},
        {files.PathOf("folder"), "folder: this is a folder, not a structure file"},
        {files.PathOf("loop.cif"), "loop.cif: the path is a loop of symbolic links"},
        {files.PathOf("missing.cif/x.cif"), "x.cif: there is no such file"},
        {files.PathOf("big.cif/x.cif"), "x.cif: a folder on the path is not a folder"},
        {files.PathOf("fifo.cif"), "fifo.cif: this is a FIFO, not a structure file"},
        {"/dev/zero", "zero: this is a device, not a structure file"},
        {big, "big.cif: the file is larger than 50 MB"},
        {"", "the structure file: no file was named"},
        {std::string(5000, 'n'), std::string(100, 'n') + "…: the file cannot be read (File name too long)"},
        {unreadable, root ? "read" : "locked.cif: permission to read the file is denied"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusalOf(c.path), c.message) << c.path;
}

// The cases go from text that is no CIF at all, through missing items, to values that are present
// but describe no possible cell or group.
TEST(StructureRefusalTest, FilesWithoutAUsableStructureAreRefusedNamingTheFileAndTheProblem) {
    // One good atom at the origin, shared by the cases whose fault lies elsewhere, so that the
    // atoms give no reason for the refusal.
    const std::string atoms = std::string(CifAtomSiteLoop) + "Na1 Na 0 0 0 1 0\n";
    // The texts vary one item of an otherwise good file, which ties the message to that item. In
    // "flat.cif" gamma 120 is the sum of alpha 60 and beta 60, so the three edges lie in one
    // plane: 1 - 0.25 - 0.25 - 0.25 - 0.25 leaves a volume of 0. Some cells are written out by
    // hand because CifCell takes six numbers and cannot express "-0", "six" or a missing angle.
    // The message repeats a value as the file spells it, so "-0" stays "-0".
    ExpectRefused({
        {"prose.cif", "This is not a CIF file.\n", "not a CIF file"},
        {"unclosed.cif", "data_x\n_cell_length_a 'five\n", "not a CIF file"},
        {"twice.cif", "data_x\n" + Cell + P1 + atoms + "data_x\n" + Cell + P1 + atoms, "not a CIF file"},
        {"empty.cif", "# nothing\n", "the file holds no data block"},
        {"nocell.cif", "data_x\n" + P1 + atoms, "the file gives no unit cell"},
        {"noatoms.cif", "data_x\n" + Cell + P1, "the file gives no atom sites"},
        {"nogroup.cif", "data_x\n" + Cell + atoms, "the file gives no space group"},
        {"badgroup.cif", "data_x\n" + Cell + "_symmetry_space_group_name_H-M 'Q 9'\n" + atoms,
         "the space group 'Q 9' is unknown"},
        // Shapes the CIF library itself refuses or fails on.
        {"cellrows.cif",
         "data_x\nloop_\n_cell_length_a\n_cell_length_b\n_cell_length_c\n_cell_angle_alpha\n_cell_angle_"
         "beta\n"
         "_cell_angle_gamma\n6 7 8 90 90 90\n6 7 8 90 90 90\n" +
             P1 + atoms,
         "_cell_length_a is given 2 times, not once"},
        {"beta0.cif", "data_x\n" + CifCell(6, 7, 8, 90, 0, 90) + P1 + atoms,
         "_cell_angle_beta 0.000000 lies outside 0 to 180 degrees"},
        {"betaminus0.cif",
         "data_x\n_cell_length_a 6\n_cell_length_b 7\n_cell_length_c 8\n_cell_angle_alpha "
         "90\n_cell_angle_beta -0\n"
         "_cell_angle_gamma 90\n" +
             P1 + atoms,
         "_cell_angle_beta -0 lies outside 0 to 180 degrees"},
        {"flat.cif", "data_x\n" + CifCell(6, 7, 8, 60, 60, 120) + P1 + atoms,
         "the cell's angles form no cell"},
        {"nolength.cif", "data_x\n" + CifCell(0, 7, 8, 90, 90, 90) + P1 + atoms,
         "_cell_length_a 0.000000 is not positive"},
        {"textcell.cif",
         "data_x\n_cell_length_a six\n_cell_length_b 7\n_cell_length_c 8\n_cell_angle_alpha "
         "90\n_cell_angle_beta 90\n"
         "_cell_angle_gamma 90\n" +
             P1 + atoms,
         "_cell_length_a 'six' is not a finite number"},
        {"nogamma.cif",
         "data_x\n_cell_length_a 6\n_cell_length_b 7\n_cell_length_c 8\n_cell_angle_alpha "
         "90\n_cell_angle_beta 90\n" +
             P1 + atoms,
         "the file gives no _cell_angle_gamma"},
        // A cell its own group does not allow, as "Define Crystal" refuses it.
        {"misfit.cif",
         "data_x\n" + CifCell(5, 5, 6, 90, 90, 90) + "_symmetry_space_group_name_H-M 'F m -3 m'\n" + atoms,
         "the cell does not fit the crystal system of F m -3 m"},
        {"hexagonal.cif",
         "data_x\n" + CifCell(5, 5, 6, 90, 90, 90) + "_symmetry_space_group_name_H-M 'P 63/m m c'\n" + atoms,
         "the cell does not fit the crystal system of P 63/m m c"},
    });
}

// Values that are no finite number are quoted in the message, finite ones outside their range are
// not, and an item marked ? or . is called not known.
TEST(StructureRefusalTest, UnusableNumbersAreRefusedNamingTheAtomAndTheField) {
    // The loop has no z column at all, which must be told apart from a z that is present but
    // marked unknown.
    const std::string noZ =
        "data_x\n" + Cell + P1 +
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "Fe1 Fe 0.1 0.2\n";
    // 1e999 overflows a double and fails as not finite, whereas 1e308 still fits and has to be
    // caught by the range checks: ±100 cells for a coordinate, 0 to 1 for an occupancy, and an
    // upper bound for a displacement. Atoms are named by label, so "second.cif", with a good Fe1
    // before it, must blame O2.
    ExpectRefused({
        {"xnan.cif", WithAtom("Fe1 Fe nan 0.2 0.3 1 0.01"),
         "atom 'Fe1': _atom_site_fract_x 'nan' is not a finite number"},
        {"yinf.cif", WithAtom("Fe1 Fe 0.1 inf 0.3 1 0.01"),
         "atom 'Fe1': _atom_site_fract_y 'inf' is not a finite number"},
        {"zhuge.cif", WithAtom("Fe1 Fe 0.1 0.2 1e999 1 0.01"),
         "atom 'Fe1': _atom_site_fract_z '1e999' is not a finite number"},
        {"xfar.cif", WithAtom("Fe1 Fe 1e308 0.2 0.3 1 0.01"),
         "atom 'Fe1': _atom_site_fract_x 1e308 lies beyond ±100 cells"},
        {"xtext.cif", WithAtom("Fe1 Fe abc 0.2 0.3 1 0.01"),
         "atom 'Fe1': _atom_site_fract_x 'abc' is not a finite number"},
        {"xunknown.cif", WithAtom("Fe1 Fe ? 0.2 0.3 1 0.01"),
         "atom 'Fe1': _atom_site_fract_x is not known (?)"},
        {"xnone.cif", WithAtom("Fe1 Fe 0.1 . 0.3 1 0.01"), "atom 'Fe1': _atom_site_fract_y is not known (.)"},
        {"noz.cif", noZ, "atom 'Fe1': the file gives no _atom_site_fract_z"},
        {"occnan.cif", WithAtom("Fe1 Fe 0.1 0.2 0.3 nan 0.01"),
         "atom 'Fe1': _atom_site_occupancy 'nan' is not a finite number"},
        {"occtext.cif", WithAtom("Fe1 Fe 0.1 0.2 0.3 abc 0.01"),
         "atom 'Fe1': _atom_site_occupancy 'abc' is not a finite number"},
        {"occhigh.cif", WithAtom("Fe1 Fe 0.1 0.2 0.3 1.5 0.01"),
         "atom 'Fe1': _atom_site_occupancy 1.5 lies outside 0 to 1"},
        {"occlow.cif", WithAtom("Fe1 Fe 0.1 0.2 0.3 -0.1 0.01"),
         "atom 'Fe1': _atom_site_occupancy -0.1 lies outside 0 to 1"},
        {"occhuge.cif", WithAtom("Fe1 Fe 0.1 0.2 0.3 1e308 0.01"),
         "atom 'Fe1': _atom_site_occupancy 1e308 lies outside 0 to 1"},
        {"uminus.cif", WithAtom("Fe1 Fe 0.1 0.2 0.3 1 -1"),
         "atom 'Fe1': _atom_site_U_iso_or_equiv -1 is negative"},
        {"uminus50.cif", WithAtom("Fe1 Fe 0.1 0.2 0.3 1 -50"),
         "atom 'Fe1': _atom_site_U_iso_or_equiv -50 is negative"},
        {"unan.cif", WithAtom("Fe1 Fe 0.1 0.2 0.3 1 nan"),
         "atom 'Fe1': _atom_site_U_iso_or_equiv 'nan' is not a finite number"},
        {"uhuge.cif", WithAtom("Fe1 Fe 0.1 0.2 0.3 1 1e308"),
         "atom 'Fe1': _atom_site_U_iso_or_equiv 1e308 is far beyond any displacement"},
        {"bminus.cif",
         "data_x\n" + Cell + P1 +
             "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
             "_atom_site_B_iso_or_equiv\nFe1 0.1 0.2 0.3 -1\n",
         "atom 'Fe1': _atom_site_B_iso_or_equiv -1 is negative"},
        // The second atom is the bad one.
        {"second.cif", WithAtom("Fe1 Fe 0.1 0.2 0.3 1 0.01\nO2 O 0.3 0.2 inf 1 0.01"),
         "atom 'O2': _atom_site_fract_z 'inf' is not a finite number"},
    });
}

// A type symbol that is given decides alone: "Fe3x" is refused although its label Fe1 would name
// iron. A quoted empty symbol counts as given, while ? counts as absent and sends the reader to
// the label.
TEST(StructureRefusalTest, AtomsOfNoKnownElementAreRefusedNamingThem) {
    // Messages keep the first 40 characters of a long symbol and add an ellipsis. The expected
    // text includes that ellipsis, so the cut must fall exactly there.
    const std::string longSymbol(1000, 'Q');
    // The loop's head without a type column; rows added to it hold four values: label, x, y and z.
    const std::string noType =
        "data_x\n" + Cell + P1 +
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    // A1 is used as a label because its leading letter, A, is no element. The label therefore
    // cannot rescue the atom once the type is missing or unknown.
    ExpectRefused({
        {"xx.cif", WithAtom("X1 Xx 0 0 0 1 0"), "atom 'X1': the type symbol 'Xx' names no element"},
        {"x.cif", WithAtom("X1 X 0 0 0 1 0"), "atom 'X1': the type symbol 'X' names no element"},
        {"quoted.cif", WithAtom("A1 '' 0 0 0 1 0"), "atom 'A1': the type symbol '' names no element"},
        {"number.cif", WithAtom("A1 11 0 0 0 1 0"), "atom 'A1': the type symbol '11' names no element"},
        {"charge.cif", WithAtom("Fe1 Fe3x 0 0 0 1 0"), "atom 'Fe1': the type symbol 'Fe3x' names no element"},
        {"long.cif", WithAtom("A1 " + longSymbol + " 0 0 0 1 0"),
         "atom 'A1': the type symbol '" + longSymbol.substr(0, 40) + "…' names no element"},
        {"unknowntype.cif", WithAtom("A1 ? 0 0 0 1 0"),
         "atom 'A1': the label names no element and no type symbol is given"},
        {"notype.cif", noType + "A1 0 0 0\n",
         "atom 'A1': the label names no element and no type symbol is given"},
        {"emptylabel.cif", noType + "'' 0 0 0\n",
         "atom '': the label names no element and no type symbol is given"},
    });
}

// Without a type symbol the label's leading letters name the element, as CIF readers take it.
TEST(StructureRefusalTest, TheLabelNamesTheElementWhenNoTypeIsGiven) {
    testsupport::WrittenFiles files;
    // Without type, occupancy and displacement columns, so the label is the sole source of the
    // element here.
    const std::string noType =
        "data_x\n" + Cell + P1 +
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    // The reference file states the elements outright. Cl1 and C12 are a telling pair: the first
    // must not stop at C, and the second must drop its digits and give carbon.
    const std::string typed = std::string("data_x\n") + Cell + P1 + CifAtomSiteLoop +
                              "Cl1 Cl 0.1 0.2 0.3 1 0\nC12 C 0.3 0.2 0.1 1 0\nFe1 Fe 0.5 0.5 0.5 1 0\n";
    const CrystalStructure fromLabels = CrystalStructure::Read(
        files.Write("labels.cif", noType + "Cl1 0.1 0.2 0.3\nC12 0.3 0.2 0.1\nFe1 0.5 0.5 0.5\n"));
    const CrystalStructure fromTypes = CrystalStructure::Read(files.Write("types.cif", typed));
    // Both marks for a missing value, ? and ., must fall back to the label, while Fe1 in the same
    // loop keeps its given type.
    const CrystalStructure unknownType = CrystalStructure::Read(files.Write(
        "unknown.cif", std::string("data_x\n") + Cell + P1 + CifAtomSiteLoop +
                           "Cl1 ? 0.1 0.2 0.3 1 0\nC12 . 0.3 0.2 0.1 1 0\nFe1 Fe 0.5 0.5 0.5 1 0\n"));
    // The elements are compared through the amplitudes, as the three atoms sit at different places
    // and a swapped element would change the sums. The file with labels alone has no occupancy or
    // displacement, so agreement also asks that their absence act like the 1 and 0 of the typed
    // file.
    for (const auto& hkl : std::vector<std::array<int, 3>>{{1, 0, 0}, {1, 2, 3}, {0, 0, 4}}) {
        EXPECT_DOUBLE_EQ(fromLabels.Amplitude(hkl[0], hkl[1], hkl[2], 0.03),
                         fromTypes.Amplitude(hkl[0], hkl[1], hkl[2], 0.03));
        EXPECT_DOUBLE_EQ(unknownType.Amplitude(hkl[0], hkl[1], hkl[2], 0.03),
                         fromTypes.Amplitude(hkl[0], hkl[1], hkl[2], 0.03));
    }
}

TEST(StructureRefusalTest, SymmetryItemsThatNameNoGroupAreRefused) {
    const std::string atoms = std::string(CifAtomSiteLoop) + "Na1 Na 0 0 0 1 0\n";
    const std::string longSymbol(10000, 'P');
    // Gives no space group, so that the cases can add their own symmetry items. The cubic cell
    // leaves its shape out of the question.
    const std::string cubic = "data_x\n" + CifCell(6, 6, 6, 90, 90, 90);
    // 4294967297 is 2^32 + 1 and would turn into the valid number 1 if it were cut to 32 bits. The
    // operator sets parse but are not closed: 'y,z,x' applied twice gives 'z,x,y', '-x,-y,-z'
    // twice gives the identity, and 'x+1/3,y,z' twice gives 'x+2/3,y,z', none of which is in its
    // list.
    ExpectRefused({
        {"hall.cif", cubic + "_space_group_name_Hall 'Q 9'\n" + atoms,
         "the Hall symbol 'Q 9' names no known space group"},
        {"code.cif", cubic + "_space_group_IT_number 1005\n" + atoms,
         "the space group number '1005' is not one of 1 to 230"},
        {"wrapped.cif", cubic + "_space_group_IT_number 4294967297\n" + atoms,
         "the space group number '4294967297' is not one of 1 to 230"},
        {"zero.cif", cubic + "_symmetry_Int_Tables_number 0\n" + atoms,
         "the space group number '0' is not one of 1 to 230"},
        {"operator.cif", cubic + "loop_\n_space_group_symop_operation_xyz\n'x,y,z'\n'x,y'\n" + atoms,
         "the symmetry operator 'x,y' cannot be read"},
        {"bigoperator.cif",
         cubic + "loop_\n_space_group_symop_operation_xyz\n'x,y,z'\n'x+2147483647,y,z'\n" + atoms,
         "the symmetry operator 'x+2147483647,y,z' cannot be read"},
        {"notgroup.cif", cubic + "loop_\n_space_group_symop_operation_xyz\n'x,y,z'\n'y,z,x'\n" + atoms,
         "the symmetry operators form no space group in a known setting"},
        {"noidentity.cif", cubic + "loop_\n_space_group_symop_operation_xyz\n'-x,-y,-z'\n" + atoms,
         "the symmetry operators form no space group in a known setting"},
        // Operators outrank the symbol: a good symbol does not save bad operators.
        {"badops.cif",
         cubic + "_symmetry_space_group_name_H-M 'P 1'\n" +
             "loop_\n_symmetry_equiv_pos_as_xyz\n'x,y,z'\n'x+1/3,y,z'\n" + atoms,
         "the symmetry operators form no space group in a known setting"},
        {"longsymbol.cif", cubic + "_symmetry_space_group_name_H-M '" + longSymbol + "'\n" + atoms,
         "the space group '" + longSymbol.substr(0, 40) + "…' is unknown"},
        {"symbolrows.cif", cubic + "loop_\n_symmetry_space_group_name_H-M\n'P 1'\n'P -1'\n" + atoms,
         "_symmetry_space_group_name_H-M is given 2 times, not once"},
    });
}

TEST(StructureRefusalTest, AByteOrderMarkAndAnEmptyWavelengthLoopDoNotMatter) {
    // Opened as binary so that the bytes reach the variants unchanged.
    std::ifstream salt(testsupport::RockSaltPath(), std::ios::binary);
    ASSERT_TRUE(salt);
    std::ostringstream read;
    read << salt.rdbuf();
    const std::string text = read.str();
    testsupport::WrittenFiles files;
    // The first variant puts the three bytes of the UTF-8 mark before the data block; the second
    // ends with a loop that has a head and no rows. The appended loop needs the salt text to end
    // in white space, or its keyword would join the last value.
    for (const std::string& variant :
         {"\xEF\xBB\xBF" + text, text + "loop_\n_diffrn_radiation_wavelength\n"}) {
        const CrystalStructure s = CrystalStructure::Read(files.Write("variant.cif", variant));
        // Rock salt has four atoms of either element in its face-centred cell, eight together.
        EXPECT_EQ(s.AtomCount(), 8u);
        EXPECT_EQ(s.Group().HermannMauguin(), "F m -3 m");
    }
}

// General atoms of F m -3 m have 192 images each: 600 of them fill a cell past the bound.
TEST(StructureRefusalTest, CellsOfMoreAtomsThanTheBoundAreRefused) {
    // Coordinates come from a four-digit counter: i = 0 gives 0.1000, 0.01000, 0.21000 and i = 599
    // gives 0.1599, 0.01599, 0.21599. They stay off the symmetry elements, so no images coincide,
    // and 600 × 192 = 115,200 atoms exceed the bound of 100,000 although the file lists just 600
    // sites.
    std::string general = "data_x\n" + CifCell(50, 50, 50, 90, 90, 90) +
                          "_symmetry_space_group_name_H-M 'F m -3 m'\n" + CifAtomSiteLoop;
    for (int i = 0; i < 600; ++i) {
        const std::string digits = std::to_string(1000 + i);
        general.append("C").append(digits).append(" C 0.").append(digits).append(" 0.0").append(digits);
        general.append(" 0.2").append(digits).append(" 1 0\n");
    }
    // The other way past the bound: too many rows in the file itself. The loop runs to MaxAtoms
    // inclusive and so writes 100,001 rows, one too many, which gets a message of its own.
    std::string manySites = "data_x\n" + Cell + P1 + CifAtomSiteLoop;
    for (std::size_t i = 0; i <= CrystalStructure::MaxAtoms; ++i)
        manySites += "C1 C 0 0 0 . .\n";
    ExpectRefused({
        {"general.cif", general, "the unit cell holds more than 100000 atoms"},
        {"sites.cif", manySites, "the file gives 100001 atom sites, more than 100000"},
    });
}

TEST(StructureRefusalTest, PlacingTheAtomsStopsWhenAsked) {
    testsupport::WrittenFiles files;
    const std::string path = files.Write("c.cif", WithAtom("C1 C 0 0 0 1 0\nC2 C 0.5 0.5 0.5 1 0"));
    // Counts how often the read asks whether to stop.
    int asked = 0;
    {
        // Answers no the first time and yes the second, so the read is stopped after it has begun.
        // The enclosing braces end the check's life before the last read below.
        const foundation::StopCheckScope stopAtSecond([&asked] { return ++asked == 2; });
        EXPECT_THROW(CrystalStructure::Read(path), foundation::WorkStopped);
    }
    // The read must ask a second time, and must not ask again once told to stop.
    EXPECT_EQ(asked, 2);
    // With the check gone, the same path reads to the end, so the stopped read has left nothing
    // behind that hinders a later one. In P 1 the two sites are two atoms.
    EXPECT_EQ(CrystalStructure::Read(path).AtomCount(), 2u);
}

} // namespace
