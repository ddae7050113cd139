// Every command of the laboratory is one transaction: it diffracts at most once and raises
// one update. A pass costs a whole lattice walk, and a pass at a half-set pose would record
// reflections the user never exposed.
#include "lab/Laboratory.h"
#include "planning/SweepPlanner.h"
#include "support/RecordingLab.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using experiment::Circle;

class LaboratoryCommands : public testsupport::RecordingLab {
protected:
    LaboratoryCommands() {
        lab.Engine().Passed().Connect([this] { ++passes; });
        lab.Updated().Connect([this] { ++updates; });
    }

    struct Command {
        const char* name;
        std::function<void()> act;
    };
    // Runs each command alone and checks how many passes and updates it made, and that it
    // left the experiment modified.
    void ExpectEach(std::initializer_list<Command> commands, int expectedPasses) {
        for (const Command& command : commands) {
            passes = updates = 0;
            lab.MarkUnmodified();
            command.act();
            EXPECT_EQ(passes, expectedPasses) << command.name;
            EXPECT_EQ(updates, 1) << command.name;
            EXPECT_TRUE(lab.Modified()) << command.name;
        }
    }

    int passes = 0, updates = 0;
};

TEST_F(LaboratoryCommands, EachUserActionDiffractsOnceAndUpdatesOnce) {
    const lab::SweepPlan sweep{Circle::Omega, 10, 20, 30, 60, 2, 0.5};
    ExpectEach({{"GO!", [&] { lab.StartSweep(sweep); }},
                {"a sweep's frame", [&] { lab.SweepStep(); }},
                {"a sweep's last frame", [&] { lab.SweepStep(); }},
                {"a sweep's rest", [&] { lab.SweepStep(); }},
                {"Zero", [&] { lab.TurnCircle(Circle::Omega, 0); }},
                {"the 2θ slider", [&] { lab.TurnCircle(Circle::TwoTheta, 25); }},
                {"the φ slider", [&] { lab.TurnCircle(Circle::Phi, -40); }},
                {"the detector slider", [&] { lab.SetDetectorDistance(7.5); }},
                {"the wavelength slider",
                 [&] {
                     lab.SetSource({"", 1.2});
                 }},
                {"an anode", [&] { EXPECT_TRUE(lab.ChooseAnode("Cu")); }},
                {"the intensity slider", [&] { lab.SetIntensity(90); }},
                {"the frame-size slider", [&] { lab.SetFrameSize(4); }},
                {"the frame's colour", [&] { lab.SetFrameColour({0x102030}); }},
                {"Only Detected Reflections", [&] { lab.SetOnlyDetected(true); }},
                {"a bump of the crystal",
                 [&] {
                     experiment::CrystalMount mount = lab.Model().Crystal();
                     mount.attitude.SetTurnAngle(33);
                     lab.SetMount(mount);
                 }},
                {"Update R.L.", [&] { lab.GenerateLattice(lab.Model().Definition(), std::nullopt); }},
                {"opening a file", [&] { EXPECT_EQ(lab.Open(lab.Capture()), std::nullopt); }},
                {"closing the shutter", [&] { lab.SetShutterOpen(false); }}},
               1);
    EXPECT_FALSE(lab.Sweeping());
}

TEST_F(LaboratoryCommands, CommandsThatChangeNoGeometryDoNotDiffract) {
    ExpectEach({{"Keep Shutter Open", [&] { lab.SetKeepShutterOpen(true); }},
                {"the Ewald sphere's scale", [&] { lab.SetEwaldScale(1.5f); }},
                {"hiding the detector", [&] { lab.SetDetectorShown(false); }},
                {"the head's translations",
                 [&] {
                     lab.SetHeadSteps({3, -4, 5});
                 }},
                {"Clear Frame", [&] { lab.ClearFrame(); }},
                {"New Data Set", [&] { lab.NewDataSet(); }},
                {"Reset Reflection Colors", [&] { lab.ResetReflectionColors(); }},
                {"Hide Crystal", [&] { lab.SetCrystalHidden(true); }},
                {"STOP!", [&] { lab.StopSweep(); }}},
               0);
}

TEST_F(LaboratoryCommands, ARefusedFileChangesNothingAndRaisesNoUpdate) {
    experiment::ExperimentDocument document = lab.Capture();
    document.source = {"W", document.source.wavelength};
    document.angles.omega = 33;
    const experiment::ExperimentDocument before = lab.Capture();
    lab.MarkUnmodified();

    const std::optional<std::string> refusal = lab.Open(document);

    EXPECT_EQ(refusal, "\"W\" is not an anode of this source");
    EXPECT_EQ(lab.Capture(), before);
    EXPECT_EQ(passes + updates, 0);
    EXPECT_FALSE(lab.Modified());
}

TEST_F(LaboratoryCommands, ASweepRecordsItsFramesAndRestsOnAWholeDegree) {
    lab.StartSweep({Circle::Phi, 0, 10.6, 20.4, 60, 4, 0.4});
    // ω and φ start on the whole degree their sliders show; the sweep's start pose is no frame.
    EXPECT_EQ(lab.Model().Angles(), (experiment::CircleAngles{0, 11, 20}));
    EXPECT_EQ(lab.Sweep().framesDone, 0);
    while (lab.Sweeping())
        lab.SweepStep();
    EXPECT_EQ(lab.Sweep().framesDone, 4);
    EXPECT_EQ(lab.Model().Angle(Circle::Phi), 22.0); // 21.6, and the rest on the nearest degree
    EXPECT_GT(lab.DataSet().Count(), 0u);
}

// A sweep rests one step past its last frame, on the whole degree, brought into the slider's
// −180 … 180 when it has turned past an end; the planner counts the pass at that rest too.
TEST_F(LaboratoryCommands, ASweepPastAnEndOfTheSliderRestsWhereItEndedBroughtIntoRange) {
    struct Case {
        const char* name;
        lab::SweepPlan plan;
        double rest; // degrees
    };
    const Case cases[] = {
        {"ω forward past 180", {Circle::Omega, 0, 50, 0, 60, 150, 1}, -159},
        {"ω back past −180", {Circle::Omega, 0, -170, 0, 60, 20, -1}, 169},
        {"φ just past 180", {Circle::Phi, 0, 0, 170, 60, 10, 1}, -179},
        {"onto −180.5, which rounds to −180, not 180", {Circle::Omega, 0, -179, 0, 60, 2, -0.5}, -180},
        {"over two turns", {Circle::Omega, 0, 0, 0, 60, 3, 200}, 80},
        {"within the range", {Circle::Omega, 0, 10, 0, 60, 4, 2.5}, 22},
    };
    for (const Case& c : cases) {
        RunSweep(c.plan);
        EXPECT_EQ(lab.Model().Angle(c.plan.circle), c.rest) << c.name;
        const bool omega = c.plan.circle == Circle::Omega;
        const planning::SweepPlan planned{.start = static_cast<int>(omega ? c.plan.omega : c.plan.phi),
                                          .step = c.plan.step,
                                          .frames = c.plan.frames};
        EXPECT_EQ(planning::RestingAngle(planned), c.rest) << c.name;
    }
}

// A drive turns each circle a degree a step, one pass a step, and ends on the exact angles;
// a sweep and a drive never run together.
TEST_F(LaboratoryCommands, ADriveStepsToItsReflectionAndHoldsSweepsMeanwhile) {
    const lab::Laboratory::DriveStart start = lab.StartDrive({1, 1, 0});
    ASSERT_TRUE(start.started) << start.message;
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(passes, 0);
    const lab::SweepPlan sweep{Circle::Omega, 0, 0, 0, 60, 2, 0.5};
    EXPECT_TRUE(lab.StartSweep(sweep).has_value());
    EXPECT_FALSE(lab.Sweeping());

    int steps = 0;
    passes = updates = 0;
    while (lab.Driving() && steps < 1000) {
        lab.DriveStep();
        ++steps;
    }
    EXPECT_EQ(passes, steps);
    EXPECT_EQ(updates, steps);
    EXPECT_FALSE(lab.Driving());
    // The last step puts the beam of (1 1 0) on the frame.
    bool onFrame = false;
    for (const diffraction::BeamRecord& beam : lab.Engine().LastBeams()) {
        const crystal::LatticePoint& p = lab.Lattice().Points()[beam.point];
        onFrame |= p.H == 1 && p.K == 1 && p.L == 0 && beam.onFrame;
    }
    EXPECT_TRUE(onFrame);

    ASSERT_EQ(lab.StartSweep(sweep), std::nullopt);
    EXPECT_FALSE(lab.StartDrive({1, 1, 0}).started);
    lab.StopSweep();
    lab.SetCrystalHidden(true);
    EXPECT_FALSE(lab.StartDrive({1, 1, 0}).started);
}

} // namespace
