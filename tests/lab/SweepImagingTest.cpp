// Recording a sweep's detector images into a folder: the frames follow on after those the
// folder holds and never replace one, and each folder is numbered by what it holds, not by
// what the run wrote elsewhere.
#include "lab/Laboratory.h"
#include "support/RecordingLab.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SweepImagingTest : public testsupport::RecordingLab {
protected:
    // Records a sweep of `frames` frames into `folder`; what the student was told on arming.
    std::optional<std::string> RecordSweep(const fs::path& folder, int frames) {
        // The folder must be armed before the sweep runs. The reply is empty for a folder without
        // frames and otherwise names the frames already there.
        const std::optional<std::string> told = lab.Imaging().RecordNextSweep(folder.string());
        RunSweep({experiment::Circle::Omega, 0, 0, 0, 60, frames, 1});
        EXPECT_EQ(lab.TakeRecordingStop(), std::nullopt);
        return told;
    }

    // Sorted because a directory iterator gives its entries in no particular order.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Content(const fs::path& file) {
        // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
        // reads as empty, which then fails the comparison with its expected text.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    testsupport::TemporaryFolder folder;
};

// Numbering goes on from the highest frame, not from the first free number: a folder holding only
// frame 7 gets 8 and 9, and 1 to 6 stay unused. Names with another extension, or without a plain
// number, do not count, so frame_00099.png does not push the next frame to 100.
TEST_F(SweepImagingTest, AUsedFolderIsFollowedOnAfterItsHighestFrameAndNothingIsWrittenOver) {
    struct Case {
        const char* name;
        std::vector<std::string> held; // files the folder holds before the recording
        std::vector<std::string> written;
        std::optional<std::string> told; // the frames named on arming
    };
    const Case cases[] = {
        {"an empty folder", {}, {"frame_00001.cbf", "frame_00002.cbf"}, std::nullopt},
        {"a sweep recorded before",
         {"frame_00001.cbf", "frame_00002.cbf", "frame_00003.cbf"},
         {"frame_00004.cbf", "frame_00005.cbf"},
         "up to frame_00003.cbf: the next sweep's frames follow on from frame_00004.cbf"},
        {"a gap and files that are no frames",
         {"frame_00007.cbf", "frame_00099.png", "frame_1x.cbf", "frame_.cbf", "notes.txt"},
         {"frame_00008.cbf", "frame_00009.cbf"},
         "up to frame_00007.cbf: the next sweep's frames follow on from frame_00008.cbf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path used = folder.Path() / c.name;
        fs::create_directory(used);
        for (const std::string& name : c.held)
            std::ofstream(used / name) << "kept " << name;

        const std::optional<std::string> told = RecordSweep(used, 2);

        // Stops the test on a mismatch, so c.told certainly holds a value when it is dereferenced
        // below.
        ASSERT_EQ(told.has_value(), c.told.has_value());
        if (told) {
            // Only part of the message is matched, so its other wording is free to change.
            EXPECT_NE(told->find(*c.told), std::string::npos) << *told;
        }
        std::vector<std::string> expected = c.held;
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        std::sort(expected.begin(), expected.end());
        // Comparing the whole listing also catches a missing frame, an extra file or a held file
        // that was removed.
        EXPECT_EQ(Names(used), expected);
        // The names alone would not show a held file that was overwritten; its text does.
        for (const std::string& name : c.held)
            EXPECT_EQ(Content(used / name), "kept " + name);
    }
}

TEST_F(SweepImagingTest, EachFolderIsNumberedByWhatItHoldsWithinOneRun) {
    const fs::path first = folder.Path() / "first", second = folder.Path() / "second";
    fs::create_directory(first);
    fs::create_directory(second);
    EXPECT_EQ(RecordSweep(first, 3), std::nullopt);
    EXPECT_EQ(RecordSweep(second, 2), std::nullopt);
    // The first folder now holds three frames, so arming it again must give a message, and its
    // next frame is 4 although the run has written five.
    EXPECT_NE(RecordSweep(first, 1), std::nullopt);

    EXPECT_EQ(Names(first), (std::vector<std::string>{"frame_00001.cbf", "frame_00002.cbf", "frame_00003.cbf",
                                                      "frame_00004.cbf"}));
    EXPECT_EQ(Names(second), (std::vector<std::string>{"frame_00001.cbf", "frame_00002.cbf"}));
    // This count runs over all folders of the run: 3 + 2 + 1 = 6, while the numbers in the file
    // names start from each folder's own contents.
    EXPECT_EQ(lab.Imaging().FramesWritten(), 6);
}

} // namespace
