// Recording a sweep as detector images from the windows' controls: one file a
// frame of the next sweep only, following on after the frames the folder holds, and
// a stop with one message when a frame cannot be written.
#include "experiment/InstrumentLayout.h"
#include "support/SimulatorFixture.h"

#include <QDir>
#include <QFile>

namespace {

class DetectorImagesTest : public testsupport::SimulatorFixture {
protected:
    DetectorImagesTest() {
        GenerateLattice(8, 8, 8, 90, 90, 90, 0.9);
        sweep.frameCountField.SetValue(3);
        sweep.stepField.SetValue(1);
    }
    QStringList Images(const QString& folder) const {
        return QDir(folder).entryList({"*.cbf"}, QDir::Files, QDir::Name);
    }
    void RunSweep() {
        sweep.goButton.Click();
        while (sweep.Sweeping())
            sweep.sweepTimer.Tick();
    }
    controllers::DetectorImages& images = sim.DetectorImages();
};

TEST_F(DetectorImagesTest, TheNextSweepAloneIsRecordedOneFileAFrame) {
    RunSweep(); // before arming: nothing
    images.RecordNextSweep(dir.path().toStdString());
    EXPECT_TRUE(images.RecordingArmed());
    RunSweep();
    EXPECT_EQ(Images(dir.path()), QStringList({"frame_00001.cbf", "frame_00002.cbf", "frame_00003.cbf"}));
    EXPECT_FALSE(images.RecordingArmed());
    ASSERT_TRUE(images.LastFrame());
    EXPECT_EQ(images.LastFrame()->Width, experiment::detector::PixelsAlongEdge);
    RunSweep(); // disarmed again
    EXPECT_EQ(Images(dir.path()).size(), 3);

    EXPECT_TRUE(fakes.messages.shown.empty());
    // The folder holds frames now: the window says where the next sweep's follow on.
    images.RecordNextSweep(dir.path().toStdString());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].kind, toolkit::MessageKind::Information);
    EXPECT_NE(fakes.messages.shown[0].text.find("follow on from frame_00004.cbf"), std::string::npos);
    EXPECT_EQ(images.RecordingStatus(), ""); // armed, not begun
    RunSweep();
    EXPECT_EQ(Images(dir.path()).last(), "frame_00006.cbf");
    EXPECT_EQ(images.FramesWritten(), 6);
    EXPECT_EQ(images.RecordingStatus(),
              "3 images written to " + dir.path().toStdString() + ": frame_00004.cbf to frame_00006.cbf");
}

// The frames of the sweep are those a sweep from its start pose gives, whatever the
// teaching sweep did to the circles on the way.
TEST_F(DetectorImagesTest, FramesMatchASweepFromTheStartPose) {
    images.RecordNextSweep(dir.path().toStdString());
    RunSweep();
    experiment::CircleAngles start = sim.Model().Angles();
    start.omega = sweep.omegaField.Value();
    start.phi = sweep.phiField.Value();
    const lab::SweepImages expected(sim.Model(), start, lattice, experiment::Circle::Omega, 1, 3, "",
                                    20261215);
    const std::vector<imaging::PredictedSpot> want = expected.Imager().SpotsOn(2);
    const std::vector<imaging::PredictedSpot>& got = images.LastFrame()->Spots;
    ASSERT_EQ(got.size(), want.size());
    ASSERT_FALSE(got.empty());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Point, want[i].Point);
        // The circles turn in single precision: a thousandth of a pixel apart at most.
        EXPECT_NEAR(got[i].Centre.fast, want[i].Centre.fast, 1e-3);
        EXPECT_NEAR(got[i].Centre.slow, want[i].Centre.slow, 1e-3);
        EXPECT_NEAR(got[i].Partiality, want[i].Partiality, 1e-5);
    }
}

TEST_F(DetectorImagesTest, AFrameThatCannotBeWrittenStopsTheSweepWithOneMessage) {
    const QString missing = QDir(dir.path()).filePath("missing");
    images.RecordNextSweep(missing.toStdString());
    RunSweep();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_NE(fakes.messages.shown[0].text.find("frame_00001.cbf"), std::string::npos);
    EXPECT_EQ(sweep.FramesDone(), 1);
    EXPECT_FALSE(images.RecordingArmed());
    EXPECT_EQ(images.RecordingStatus(), "0 of 3 images written to " + missing.toStdString());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.cbf*"}, QDir::Files).isEmpty());
}

TEST_F(DetectorImagesTest, AFrameAtThePresentPoseShowsItsReflections) {
    images.SimulateAtPresentPose();
    ASSERT_TRUE(images.LastFrame());
    ASSERT_TRUE(images.LastDetector());
    for (const imaging::PredictedSpot& spot : images.LastFrame()->Spots)
        EXPECT_TRUE(images.LastDetector()->OnPanel(spot.Centre));
    EXPECT_FALSE(images.LastFrame()->Spots.empty());
}

// Over a spot the read-out names its indices, or, for a hidden crystal, that they are hidden.
TEST_F(DetectorImagesTest, TheReadOutOverASpotHidesAHiddenCrystalsIndices) {
    images.SimulateAtPresentPose();
    ASSERT_TRUE(images.LastFrame());
    ASSERT_FALSE(images.LastFrame()->Spots.empty());
    const imaging::PredictedSpot& spot = images.LastFrame()->Spots.front();
    const int fast = static_cast<int>(spot.Centre.fast), slow = static_cast<int>(spot.Centre.slow);
    const std::string indices =
        "; h k l " + std::to_string(spot.H) + " " + std::to_string(spot.K) + " " + std::to_string(spot.L);
    EXPECT_TRUE(images.Readout(fast, slow).ends_with(indices)) << images.Readout(fast, slow);
    sim.SetCrystalHidden(true);
    EXPECT_TRUE(images.Readout(fast, slow).ends_with("; h k l hidden")) << images.Readout(fast, slow);
}

} // namespace
