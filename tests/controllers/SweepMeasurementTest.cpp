// Measuring a sweep's reflections from its simulated detector images: every pass of a
// recorded reflection through the sphere is integrated over its frames and added once
// to the measurements, whether or not the frames are written to files.
#include "support/SimulatorFixture.h"

#include <QDir>

#include <cmath>
#include <map>
#include <set>

namespace {

constexpr int Frames = 8;
constexpr double Step = 1.0;

class SweepMeasurementTest : public testsupport::SimulatorFixture {
protected:
    SweepMeasurementTest() {
        EXPECT_TRUE(cellDialog.LoadStructureAndGenerate(EWALD_EXAMPLES_DIR "/naphthalene.cif"));
        shutter.SetKeepOpen(true);
        shutter.SetShutterOpen(true);
        sweep.frameCountField.SetValue(Frames);
        sweep.stepField.SetValue(Step);
        images.MeasureEverySweep(true);
    }
    void RunSweep() {
        sweep.goButton.Click();
        while (sweep.Sweeping())
            sweep.sweepTimer.Tick();
    }
    // The sweep's reflections as the image model predicts them, from its start pose.
    lab::SweepImages Predicted() const {
        experiment::CircleAngles start = sim.Model().Angles();
        start.omega = sweep.omegaField.Value();
        start.phi = sweep.phiField.Value();
        return {sim.Model(), start, lattice, experiment::Circle::Omega, Step, Frames, "", 1};
    }
    controllers::DetectorImages& images = sim.DetectorImages();
    const reflections::ReflectionMeasurements& measurements = sim.Measurements();
};

TEST_F(SweepMeasurementTest, EveryRecordedReflectionThatCrossedWithinTheSweepIsMeasuredOnce) {
    RunSweep();
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.cbf"}, QDir::Files).isEmpty()); // nothing written
    const lab::SweepImages predicted = Predicted();
    // The recorded reflections whose pass the image model puts wholly within the sweep
    // and well inside the panel: each is measured, once.
    const imaging::PhysicalDetector& panel = predicted.Imager().Detector();
    std::size_t inside = 0;
    for (const imaging::SphereCrossing& x : predicted.Imager().Crossings()) {
        const double margin = 8 * x.SpotSigma;
        const bool wholly = x.Angle > 4 * x.RockingSigma && x.Angle < Frames * Step - 4 * x.RockingSigma &&
                            x.Centre.fast > margin && x.Centre.fast < panel.Width() - margin &&
                            x.Centre.slow > margin && x.Centre.slow < panel.Height() - margin;
        if (!wholly || !sim.DataSet().Recorded(x.Point)) continue;
        ++inside;
        EXPECT_EQ(measurements.Repeats(x.Point), 1) << "point " << x.Point;
    }
    ASSERT_GT(inside, 10u);
    // Only recorded reflections are measured.
    std::size_t measured = 0;
    for (const std::size_t point : sim.DataSet().Points())
        measured += measurements.Of(point) ? 1 : 0;
    EXPECT_EQ(measured, measurements.Count());
    EXPECT_GE(measured, inside);
}

// The measured reflections are exactly the recorded ones whose crossing the image model
// puts within the sweep, their spot's centre on the panel: as many as the data set records
// that a sweep can measure. Those recorded before or after it (its first pass shows reflections
// up to their crossing, the circle's rest one step past its end) are left unmeasured.
TEST_F(SweepMeasurementTest, MeasuresAsManyReflectionsAsItsRecordedCrossings) {
    RunSweep();
    const lab::SweepImages predicted = Predicted();
    const imaging::PhysicalDetector& panel = predicted.Imager().Detector();
    std::set<std::size_t> crossedWithin;
    for (const imaging::SphereCrossing& x : predicted.Imager().Crossings())
        if (x.Angle >= 0 && x.Angle <= Frames * Step && panel.OnPanel(x.Centre) &&
            sim.DataSet().Recorded(x.Point))
            crossedWithin.insert(x.Point);
    ASSERT_GT(crossedWithin.size(), 10u);
    EXPECT_LT(crossedWithin.size(), sim.DataSet().Count()); // some were recorded outside the sweep
    EXPECT_EQ(measurements.Count(), crossedWithin.size());
    for (const std::size_t point : crossedWithin)
        EXPECT_TRUE(measurements.Of(point)) << "point " << point;
}

// The measured intensities follow the model's k · |F|² · L · P.
TEST_F(SweepMeasurementTest, IntensitiesCorrelateWithTheModelsIntensities) {
    RunSweep();
    const lab::SweepImages predicted = Predicted();
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (const imaging::SphereCrossing& x : predicted.Imager().Crossings()) {
        const std::optional<reflections::Measurement> m = measurements.Of(x.Point);
        if (!m) continue;
        n += 1;
        sx += x.Intensity;
        sy += m->intensity;
        sxx += x.Intensity * x.Intensity;
        syy += m->intensity * m->intensity;
        sxy += x.Intensity * m->intensity;
    }
    ASSERT_GT(n, 20);
    const double cc = (n * sxy - sx * sy) / std::sqrt((n * sxx - sx * sx) * (n * syy - sy * sy));
    EXPECT_GE(cc, 0.95);
}

// A second sweep over the same range measures each reflection again; the two average.
TEST_F(SweepMeasurementTest, ASecondSweepAveragesWithTheFirst) {
    RunSweep();
    std::map<std::size_t, double> first;
    for (const std::size_t point : sim.DataSet().Points())
        if (const auto m = measurements.Of(point)) first[point] = m->intensity;
    ASSERT_FALSE(first.empty());
    RunSweep();
    EXPECT_GE(measurements.Count(), first.size());
    int differ = 0;
    for (const auto& [point, intensity] : first) {
        EXPECT_EQ(measurements.Repeats(point), 2) << "point " << point;
        differ += measurements.Of(point)->intensity != intensity ? 1 : 0; // each sweep's noise is its own
    }
    EXPECT_GT(differ, 0);
}

TEST_F(SweepMeasurementTest, SweepsAreNotMeasuredUnlessAskedOrRecorded) {
    images.MeasureEverySweep(false);
    RunSweep();
    EXPECT_EQ(measurements.Count(), 0u);
    images.RecordNextSweep(dir.path().toStdString());
    RunSweep();
    EXPECT_GT(measurements.Count(), 0u);
}

} // namespace
