/*
 * Checks which files an export produces for a given path, how each begins, and when an export is
 * refused. Both tests share one data set of two reflections and run a table of cases through the
 * exporter. They look at the returned paths and contents alone, so no directory such as /d has to
 * exist.
 */
#include "reflections/ReflectionExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

reflections::ReflectionData TwoReflections() {
    reflections::ReflectionData data;
    data.title = "test";
    data.cell = {5, 6, 7, 90, 90, 90};
    data.wavelength = 1.5418;
    data.reflections = {{1, 0, 0, 100, 10}, {-1, 0, 0, 90, 9}};
    return data;
}

TEST(ReflectionExport, TheFileNameChoosesTheFormatAndTheInstructionsGoBesideTheHklFile) {
    const reflections::ReflectionData data = TwoReflections();
    const struct {
        std::string path;
        std::vector<std::string> written;
        const char* firstBytes;
    } cases[] = {
        {"/d/data.hkl", {"/d/data.hkl", "/d/data.ins"}, "   1   0   0"},
        {"/d/DATA.HKL", {"/d/DATA.HKL", "/d/DATA.ins"}, "   1   0   0"},
        {"/d/data", {"/d/data", "/d/data.ins"}, "   1   0   0"},
        {"/d.hkl/data.txt", {"/d.hkl/data.txt", "/d.hkl/data.txt.ins"}, "   1   0   0"},
        {"/d/data.mtz", {"/d/data.mtz"}, "MTZ "},
        {"/d/data.MTZ", {"/d/data.MTZ"}, "MTZ "},
    };
    for (const auto& c : cases) {
        // The table expects the extension to match in either case and to be taken from the last
        // path component: /d.hkl/data.txt ends in .txt, which is kept, so its instructions go to
        // data.txt.ins.
        const std::vector<reflections::ExportFile> files = reflections::ExportForFileName(data, c.path);
        std::vector<std::string> paths;
        for (const reflections::ExportFile& file : files)
            paths.push_back(file.path);
        EXPECT_EQ(paths, c.written) << c.path;
        // Stops the test here, because files[0] below must not be read from an empty result.
        ASSERT_FALSE(files.empty()) << c.path;
        EXPECT_TRUE(files[0].content.starts_with(c.firstBytes)) << c.path;
        if (files.size() == 2) {
            EXPECT_TRUE(files[1].content.starts_with("TITL test\n")) << c.path;
        }
    }
}

TEST(ReflectionExport, IsRefusedWithoutMeasuredReflectionsAndWhileTheCrystalIsHidden) {
    const reflections::ReflectionData measured = TwoReflections();
    reflections::ReflectionData empty = measured;
    empty.reflections.clear();
    const struct {
        const reflections::ReflectionData& data;
        bool hidden;
        const char* refusalStart; // nullptr: exported
    } cases[] = {
        {measured, false, nullptr},
        {empty, false, "the data set holds no reflection with a measured intensity"},
        {measured, true, "the crystal is hidden"},
        {empty, true, "the crystal is hidden"},
    };
    for (const auto& c : cases) {
        // A hidden crystal takes precedence: the last case has both reasons and expects that one.
        const std::optional<std::string> refusal = reflections::ReflectionExportRefusal(c.data, c.hidden);
        if (!c.refusalStart) {
            // The message dereferences the refusal only when the check fails, which is when it
            // holds a text.
            EXPECT_FALSE(refusal) << *refusal;
            continue;
        }
        ASSERT_TRUE(refusal) << c.refusalStart;
        EXPECT_TRUE(refusal->starts_with(c.refusalStart)) << *refusal;
    }
}

} // namespace
