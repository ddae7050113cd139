#include "lab/ExampleStructures.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(ExampleStructures, EachIsNamedByItsFileWithoutTheExtensionAndShipsWithTheProgram) {
    for (const lab::ExampleStructure& example : lab::ExampleStructures()) {
        const std::string name = lab::ExampleName(example);
        EXPECT_EQ(name + ".cif", example.file);
        EXPECT_EQ(lab::FindExample(name), &example);
        EXPECT_TRUE(fs::is_regular_file(fs::path(EWALD_EXAMPLES_DIR) / example.file)) << example.file;
    }
    EXPECT_STREQ(lab::FindExample("rock-salt")->file, "rock-salt.cif");
    for (const char* name : {"", "rock-salt.cif", "Rock-Salt", "rock", "list"})
        EXPECT_EQ(lab::FindExample(name), nullptr) << name;
}

// Folders under a temporary root; the program sits in `program`.
struct FolderCase {
    const char* program;
    std::vector<const char*> folders; // made before the lookup
    const char* found;                // nullptr: none
};

class ExamplesFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ExamplesFolderTest, IsTheNearestShareEwaldlabExamplesAboveTheProgram) {
    const FolderCase& c = GetParam();
    const testsupport::TemporaryFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    const fs::path root = dir.Path();
    fs::create_directories(root / c.program);
    for (const char* folder : c.folders)
        fs::create_directories(root / folder);
    const std::optional<fs::path> found = lab::FindExamplesFolder(root / c.program);
    if (c.found) {
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, root / c.found);
    } else {
        EXPECT_FALSE(found) << *found;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ExamplesFolderTest,
    ::testing::Values(
        // Installed under a prefix: beside the bin folder.
        FolderCase{"usr/bin", {"usr/share/ewaldlab/examples"}, "usr/share/ewaldlab/examples"},
        // The build tree's programs, and its test programs a folder deeper.
        FolderCase{"build/cli", {"build/share/ewaldlab/examples"}, "build/share/ewaldlab/examples"},
        FolderCase{"build/tests/ui", {"build/share/ewaldlab/examples"}, "build/share/ewaldlab/examples"},
        // The nearest wins: an installed copy is never passed over for one further up.
        FolderCase{"opt/lab/bin",
                   {"opt/lab/share/ewaldlab/examples", "share/ewaldlab/examples"},
                   "opt/lab/share/ewaldlab/examples"},
        // The program's own folder is not searched, and a share/ewaldlab without examples is passed by.
        FolderCase{"usr/bin", {"usr/bin/share/ewaldlab/examples", "usr/share/ewaldlab"}, nullptr}));

} // namespace
