/*
 * Checks the pictures written to disk, both single frames and the frames of a recorded sweep,
 * against what the simulator shows in memory. The tests first expose a frame with spots, then save
 * it or arm a recording and tick the sweep's timer by hand until the sweep ends. Saved files are
 * read back and compared pixel by pixel. The failure cases check that the user gets one message,
 * that a failed save leaves no picture file, and that a failed recording does not stop its sweep.
 */
#include "support/FileSizeLimit.h"
#include "support/SimulatorFixture.h"
#include "toolkit/QtImage.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

class PicturesTest : public testsupport::SimulatorFixture {
protected:
    std::string PathIn(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
    // Spots on the frame: a cubic lattice, the shutter open and the frame shown.
    void ExposeFrame() {
        // Setting a value and then leaving the field follows a user's typing; all three lengths
        // are entered before the button generates the lattice.
        for (toolkit::NumericEditModel* length :
             {&cellDialog.aField, &cellDialog.bField, &cellDialog.cField}) {
            length->SetValue(8);
            length->Leave();
        }
        cellDialog.resolutionField.SetValue(0.9);
        cellDialog.updateButton.Click();
        frameImage.showFrames.SetChecked(true);
        shutter.shutterSwitch.Click();
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_FALSE(detectorFrame.Spots().empty());
    }
    // Hidden files are listed too, so that a leftover temporary file with a dot name is counted.
    QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // The references can be bound here because the base class, and sim with it, is constructed
    // first.
    controllers::Pictures& pictures = sim.Pictures();
    controllers::FrameRings& rings = sim.Rings();
};

TEST_F(PicturesTest, TheSavedFrameIsTheUsedSquareWithTheRingsWhenShown) {
    ExposeFrame();
    frameImage.frameSizeSlider.SetPosition(4);
    ASSERT_TRUE(pictures.SaveFrameImage(PathIn("plain.png")));
    const QImage plain(QString::fromStdString(PathIn("plain.png")));
    EXPECT_EQ(plain.size(), QSize(400, 400));
    // Both sides are brought to RGB32, since images in different formats compare unequal even when
    // they look the same.
    EXPECT_EQ(plain.convertToFormat(QImage::Format_RGB32), toolkit::QtImage(detectorFrame.UsedSquare()));

    rings.showRings.SetChecked(true);
    ASSERT_TRUE(pictures.SaveFrameImage(PathIn("rings.png")));
    const QImage withRings(QString::fromStdString(PathIn("rings.png")));
    EXPECT_EQ(withRings.convertToFormat(QImage::Format_RGB32), rings.Picture());
    // Without this check the test would also pass if switching the rings on drew nothing.
    EXPECT_NE(withRings.convertToFormat(QImage::Format_RGB32), plain.convertToFormat(QImage::Format_RGB32));
    // The rings lie over the frame, never in its bitmap.
    EXPECT_EQ(toolkit::QtImage(detectorFrame.UsedSquare()), plain.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(PicturesTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
    ExposeFrame();
    // The two cases fail at different moments: the missing folder stops the file from being
    // created, while the limit of 100 bytes lets writing begin and then cuts it off.
    const struct {
        const char* what;
        std::string path;
        rlim_t sizeLimit;
    } cases[] = {{"no such folder", PathIn("missing/frame.png"), RLIM_INFINITY},
                 {"a full disk", PathIn("frame.png"), 100}};
    for (const auto& c : cases) {
        fakes.messages.shown.clear();
        {
            // The inner block ends the limit's lifetime before the checks below run.
            testsupport::FileSizeLimit limit(c.sizeLimit);
            EXPECT_FALSE(pictures.SaveFrameImage(c.path)) << c.what;
        }
        ASSERT_EQ(fakes.messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(fakes.messages.shown[0].kind, toolkit::MessageKind::Warning);
        EXPECT_NE(fakes.messages.shown[0].text.find(c.path), std::string::npos) << c.what;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(c.path))) << c.what;
        EXPECT_TRUE(FilesInDir().filter(QStringLiteral(".png")).isEmpty()) << c.what;
        EXPECT_LE(FilesInDir().size(), 1) << c.what; // the settings file at most
    }
}

TEST_F(PicturesTest, RecordingWritesOneFilePerFrameOfTheNextSweepOnly) {
    ExposeFrame();
    sweep.frameCountField.SetValue(3);
    pictures.RecordNextSweep(dir.path().toStdString());
    sweep.goButton.Click();
    std::vector<QImage> frames;
    while (sweep.Sweeping()) {
        sweep.sweepTimer.Tick();
        // The tick that ends the sweep adds no frame: with 3 frames, ticks one to three each leave
        // a picture and the fourth only finishes.
        if (sweep.Sweeping()) frames.push_back(rings.Picture());
    }
    ASSERT_EQ(frames.size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        const QString name = QString::fromStdString(controllers::Pictures::SweepFrameName(i));
        const QImage saved(QDir(dir.path()).filePath(name));
        // File numbers start at 1 and the vector at 0, so frame-0001.png is compared with
        // frames[0].
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), frames[i - 1]) << i;
    }
    EXPECT_EQ(controllers::Pictures::SweepFrameName(1), "frame-0001.png");
    EXPECT_FALSE(pictures.RecordingArmed());

    // The sweep after is not recorded.
    QDir(dir.path()).remove(QStringLiteral("frame-0001.png"));
    // The first file was removed above, so a recording still armed would give itself away by
    // writing it again.
    sweep.goButton.Click();
    while (sweep.Sweeping())
        sweep.sweepTimer.Tick();
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("frame-0001.png"))));
}

TEST_F(PicturesTest, ARecordingThatCannotWriteIsReportedOnceAndStops) {
    ExposeFrame();
    sweep.frameCountField.SetValue(4);
    // The folder does not exist, so the first of the 4 frames already fails; trying the others as
    // well would show more than the one message expected.
    pictures.RecordNextSweep(PathIn("missing"));
    sweep.goButton.Click();
    while (sweep.Sweeping())
        sweep.sweepTimer.Tick();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_NE(fakes.messages.shown[0].text.find("frame-0001.png"), std::string::npos);
    EXPECT_FALSE(pictures.RecordingArmed());
    EXPECT_EQ(sweep.FramesDone(), 4); // the sweep itself runs on
}

} // namespace
