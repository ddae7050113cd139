#include "diffraction/ResolutionRings.h"
#include "planning/DrivePlanner.h"
#include "support/SimulatorFixture.h"

#include <algorithm>
#include <cmath>

namespace {

class ReflectionDrive : public testsupport::SimulatorFixture {
protected:
    controllers::ReflectionDrive& drive = sim.Drive();

    // Ticks the drive's timer until it stops; returns the ticks taken.
    int DriveToEnd() {
        int ticks = 0;
        while (drive.Driving() && ticks < 10000) {
            drive.driveTimer.Tick();
            ++ticks;
        }
        return ticks;
    }

    // The beam of (h k l) in the last pass, if it had one.
    const diffraction::BeamRecord* BeamOf(const crystal::LatticePoint& hkl) const {
        const auto& beams = sim.Engine().LastBeams();
        const auto it = std::find_if(beams.begin(), beams.end(), [&](const diffraction::BeamRecord& b) {
            const crystal::LatticePoint& p = lattice.Points()[b.point];
            return p.H == hkl.H && p.K == hkl.K && p.L == hkl.L;
        });
        return it == beams.end() ? nullptr : &*it;
    }

    experiment::CircleAngles Angles() const {
        return {goniometer.Angle(Circle::TwoTheta), goniometer.Angle(Circle::Omega),
                goniometer.Angle(Circle::Phi)};
    }
};

TEST_F(ReflectionDrive, BringsEachReflectionOntoTheFrameNearItsCentre) {
    const struct {
        const char* cell;
        double a, b, c, alpha, beta, gamma;
        std::vector<crystal::LatticePoint> reflections;
    } cells[] = {
        {"triclinic", 7.1, 8.2, 9.3, 80, 95, 105, {{1, 2, 3}, {-2, 0, 1}, {0, 0, 4}, {3, -1, -2}, {1, 1, 0}}},
        {"monoclinic", 6.5, 9.0, 7.5, 90, 110, 90, {{1, 0, 0}, {0, 3, 0}, {-2, 1, 3}, {2, -2, 1}, {0, 1, 4}}},
    };
    shutter.SetShutterOpen(true);
    for (const auto& cell : cells) {
        GenerateLattice(cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma, 1.5);
        for (const crystal::LatticePoint& hkl : cell.reflections) {
            const std::string name = std::string(cell.cell) + " " + planning::HklText(hkl);
            ASSERT_TRUE(drive.DriveTo(hkl)) << name << ": " << drive.outcome.Text();
            EXPECT_NE(drive.outcome.Text().find("Drove to " + planning::HklText(hkl)), std::string::npos)
                << name;
            EXPECT_EQ(drive.outcome.Text().find("-0.00"), std::string::npos) << drive.outcome.Text();
            DriveToEnd();
            const diffraction::BeamRecord* beam = BeamOf(hkl);
            ASSERT_NE(beam, nullptr) << name;
            EXPECT_GE(beam->weight, 0.9) << name;
            EXPECT_TRUE(beam->onFrame && beam->spot) << name;
            // Near the centre: the arm follows the beam, so the column is the middle one.
            EXPECT_NEAR(beam->col, 300, 2) << name;
            // The sliders show the whole degrees of the exact angles the circles hold.
            for (const Circle c : {Circle::TwoTheta, Circle::Omega, Circle::Phi})
                EXPECT_EQ(goniometer.Slider(c).Position(), foundation::RoundToInt(goniometer.Angle(c)))
                    << name;
        }
    }
}

TEST_F(ReflectionDrive, SaysWhyItCannotAndMovesNothing) {
    const struct {
        const char* why;
        crystal::LatticePoint hkl;
        double resolution;
        int detectorSlider;
        const char* anode;
        std::string message;
    } cases[] = {
        {"beyond the limit", {9, 9, 9}, 1.2, 150, "Mo", "(9 9 9) is beyond the resolution limit"},
        {"the origin", {0, 0, 0}, 1.2, 150, "Mo", "(0 0 0) is the origin"},
        {"beyond λ/2",
         {0, 0, 7},
         0.5,
         150,
         "Cu",
         "(0 0 7) lies beyond λ/2: d = 0.714 Å is below 0.771 Å, so no angle brings it onto the Ewald "
         "sphere"},
        // With χ fixed, a reflection near the φ axis cannot be tilted down to a detector 20 units away.
        {"off the detector",
         {0, -3, 0},
         1.2,
         0,
         "Mo",
         "(0 -3 0) cannot reach the detector: no ω and φ bring its beam onto the frame"},
    };
    for (const auto& c : cases) {
        source.ChooseAnode(c.anode);
        GenerateLattice(5, 5, 5, 90, 90, 90, c.resolution);
        detector.distanceSlider.SetPosition(c.detectorSlider);
        goniometer.Slider(Circle::Omega).SetPosition(17);
        const experiment::CircleAngles before = Angles();
        EXPECT_FALSE(drive.DriveTo(c.hkl)) << c.why;
        EXPECT_EQ(drive.outcome.Text(), c.message) << c.why;
        EXPECT_FALSE(drive.Driving()) << c.why;
        EXPECT_EQ(Angles().omega, before.omega) << c.why;
        EXPECT_EQ(Angles().phi, before.phi) << c.why;
        EXPECT_EQ(Angles().twoTheta, before.twoTheta) << c.why;
    }
}

// Reflections that never diffract are refused, whatever the pose.
TEST_F(ReflectionDrive, RefusesReflectionsThatNeverDiffract) {
    cellDialog.spaceGroupField.SetText("I m m m");
    GenerateLattice(8, 9, 10, 90, 90, 90, 1.5);
    EXPECT_FALSE(drive.DriveTo({1, 0, 0}));
    EXPECT_EQ(drive.outcome.Text(), "(1 0 0) is systematically absent in I m m m: it never diffracts");
    EXPECT_FALSE(drive.Driving());

    ASSERT_TRUE(cellDialog.LoadStructure(EWALD_EXAMPLES_DIR "/silicon.cif"));
    cellDialog.resolutionField.SetValue(1.0);
    cellDialog.updateButton.Click();
    EXPECT_FALSE(drive.DriveTo({2, 2, 2}));
    EXPECT_EQ(drive.outcome.Text(),
              "(2 2 2) is extinct by the atoms' positions (|F| = 0): it never diffracts");
    EXPECT_FALSE(drive.Driving());
    EXPECT_TRUE(drive.DriveTo({2, 2, 0}));
}

// Near back-scattering the point is inside the sphere over less than a degree of ω.
TEST_F(ReflectionDrive, FindsReflectionsNearBackScattering) {
    cellDialog.spaceGroupField.SetText("R -3 m:R");
    GenerateLattice(6.05, 6.05, 6.05, 87.03, 87.03, 87.03, 0.89);
    source.ChooseAnode("Co");
    detector.distanceSlider.SetPosition(130);
    shutter.SetShutterOpen(true);
    const crystal::LatticePoint hkl{-6, -3, -2};
    // Its place, where the rounded reciprocal cell puts it, is within λ/2 by a hair.
    const auto& points = lattice.Points();
    const auto at = std::find_if(points.begin(), points.end(), [&](const crystal::LatticePoint& p) {
        return p.H == hkl.H && p.K == hkl.K && p.L == hkl.L;
    });
    ASSERT_NE(at, points.end());
    const scene::Vec3f place =
        in.latticeCube->Spheres()->Position(static_cast<std::size_t>(at - points.begin()));
    const double placedSpacing = experiment::SceneUnitsPerReciprocalAngstrom / Length(scene::Vec3d(place));
    ASSERT_GE(diffraction::BraggTwoTheta(source.Wavelength(), placedSpacing), 178.0);
    ASSERT_TRUE(drive.DriveTo(hkl)) << drive.outcome.Text();
    DriveToEnd();
    const diffraction::BeamRecord* beam = BeamOf(hkl);
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->onFrame);
}

// A drive and a sweep both turn the circles: while one runs the other is refused.
TEST_F(ReflectionDrive, NeverRunsTogetherWithASweep) {
    GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.5);
    sweep.goButton.Click();
    ASSERT_TRUE(sweep.Sweeping());
    sweep.sweepTimer.Tick();
    const experiment::CircleAngles during = Angles();
    EXPECT_FALSE(drive.DriveTo({1, 2, 3}));
    EXPECT_EQ(drive.outcome.Text(), "A sweep is running: drive to (1 2 3) when it has ended");
    EXPECT_FALSE(drive.Driving());
    EXPECT_EQ(Angles().omega, during.omega);
    sweep.goButton.Click();
    ASSERT_FALSE(sweep.Sweeping());

    ASSERT_TRUE(drive.DriveTo({1, 2, 3}));
    fakes.messages.shown.clear();
    sweep.goButton.Click();
    EXPECT_FALSE(sweep.Sweeping());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text,
              "The circles are being driven to a reflection: start the sweep when they arrive.");
    DriveToEnd();
    sweep.goButton.Click();
    EXPECT_TRUE(sweep.Sweeping());
}

TEST_F(ReflectionDrive, NoLatticeMeansNothingToDriveTo) {
    EXPECT_FALSE(drive.DriveTo({1, 0, 0}));
    EXPECT_EQ(drive.outcome.Text(), "(1 0 0) is not in the lattice");
}

// A hidden crystal's indices are what the student looks for: no drive by them, and no word
// of whether a reflection exists or why it never diffracts.
TEST_F(ReflectionDrive, AHiddenCrystalRefusesEveryDrive) {
    cellDialog.spaceGroupField.SetText("F m -3 m");
    GenerateLattice(5.64, 5.64, 5.64, 90, 90, 90, 1.2);
    ASSERT_TRUE(drive.DriveTo({2, 0, 0}));
    DriveToEnd();
    sim.SetCrystalHidden(true);
    const experiment::CircleAngles before = Angles();
    for (const crystal::LatticePoint hkl : {crystal::LatticePoint{1, 1, 1}, crystal::LatticePoint{1, 0, 0}}) {
        EXPECT_FALSE(drive.DriveTo(hkl));
        EXPECT_FALSE(drive.Driving());
        EXPECT_EQ(drive.outcome.Text(),
                  "The crystal is hidden: its h k l are what you are to find, so there is none to drive to");
    }
    EXPECT_EQ(Angles(), before);
    sim.SetCrystalHidden(false);
    EXPECT_TRUE(drive.DriveTo({1, 1, 1}));
}

// A degree a tick at the spin rate, one pass a tick, the shorter way round.
TEST_F(ReflectionDrive, AnimatesADegreeATickWithAPassEachStep) {
    GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.5);
    goniometer.spinTimer.SetInterval(25);
    goniometer.Slider(Circle::Omega).SetPosition(170);
    ASSERT_TRUE(drive.DriveTo({1, 2, 3}));
    EXPECT_EQ(drive.driveTimer.Interval(), 25);
    int passes = 0; // the completeness record follows every pass
    sim.Completeness().Changed().Connect([&] { ++passes; });
    const experiment::CircleAngles start = Angles();
    drive.driveTimer.Tick();
    EXPECT_EQ(passes, 1);
    for (const auto& [from, to] : {std::pair{start.omega, Angles().omega}, std::pair{start.phi, Angles().phi},
                                   std::pair{start.twoTheta, Angles().twoTheta}})
        EXPECT_NEAR(std::fabs(to - from), 1.0, 1e-9);

    const int ticks = 1 + DriveToEnd();
    // Each circle takes at most 180 whole steps the shorter way, plus the last.
    EXPECT_LE(ticks, 182);
    EXPECT_GE(passes, ticks);
    EXPECT_LE(std::fabs(Angles().omega), 180.0);
}

// An arm left at an angle of many turns (a typed one) still arrives, the short way within one turn.
TEST_F(ReflectionDrive, AnArmBeyondATurnStillArrives) {
    shutter.SetShutterOpen(true);
    GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.5);
    for (const double armAngle : {540.0, -1e9 - 0.5, 1e15 + 0.5}) {
        goniometer.SetCircle(Circle::TwoTheta, armAngle);
        ASSERT_TRUE(drive.DriveTo({1, 2, 3})) << armAngle;
        EXPECT_LE(DriveToEnd(), 361) << armAngle; // never through the beam stop: up to a whole turn
        EXPECT_FALSE(drive.Driving()) << armAngle;
        EXPECT_LE(std::fabs(Angles().twoTheta), 180.0) << armAngle;
        const diffraction::BeamRecord* beam = BeamOf({1, 2, 3});
        ASSERT_NE(beam, nullptr) << armAngle;
        EXPECT_TRUE(beam->onFrame) << armAngle;
    }
}

} // namespace
