// The engine walks the lattice's arrays with placements taken once per pass, a search
// grid and estimates that settle most comparisons early. Here it is compared with the
// pass written plainly, placing every point on its own through the instrument's
// kinematics, over many random geometries: the beams, the recorded points and the
// frame must agree to the bit.
#include "support/LabFixture.h"

#include "crystmath/DegreeTrig.h"

#include <cmath>
#include <random>

namespace {

using crystmath::Vec3;
using crystmath::Vec3d;
using crystmath::Vec3f;

// What one plain pass yields, in the form it is compared with the engine: beams in the order of
// the lattice's arrays, one recorded flag per lattice index, and the frame as a copy of its own,
// so that drawing on it leaves detectorFrame untouched.
struct PassResult {
    std::vector<diffraction::BeamRecord> beams; // the point, end, width and whether on the frame
    std::vector<bool> recorded;
    diffraction::FrameCanvas frame{foundation::colours::Black};
    int spots = 0;
};

class DiffractionEngineReferenceTest : public testsupport::LabFixture {
protected:
    // The pass step by step, each point placed in the world on its own.
    PassResult ReferencePass() {
        using namespace crystmath;
        namespace detector = experiment::detector;
        // Frame and recorded flags start as the engine holds them now, because both can carry over
        // from earlier passes. So this must run before engine.UpdateReflections(); run after it,
        // the pass would start from the very result it is meant to check.
        PassResult result{{}, {}, detectorFrame.Canvas()};
        for (std::size_t i = 0; i < lattice.Count(); ++i)
            result.recorded.push_back(engine.Recorded(i));
        // The erase comes before the white pen is chosen, since the square's border is drawn in
        // the pen that the previous pass left. With keepOpen there is no erase and earlier spots
        // stay.
        if (!model.Shutter().keepOpen) result.frame.EraseSquare(detectorFrame.Size(), detectorFrame.Colour());
        result.frame.UseWhitePen();
        const double S = model.Shutter().intensity;
        const double TT = static_cast<float>(model.Angles().twoTheta); // the arm turns in single precision
        const double D = experiment::detector::SceneUnits(model.Detector().distanceMm);
        const double R = EwaldRadius();
        const double s = model.Display().ewaldScale;
        const Frame latticeToWorld = experiment::LatticeFrame(model);
        const double detectorHalfAngle =
            ArcTanDeg(detector::FaceRadius, detector::FaceDistanceAtRest - experiment::DetectorSlide(D));
        const Vec3 window = diffraction::ToVec3(experiment::DetectorWindowCentre(model.Angles().twoTheta, D));
        const double h = ArcTanDeg(detector::FrameHalfEdge, D);
        const std::size_t n = lattice.Points().size();
        // The last entry is the lattice's origin, which never reflects. Writing i + 1 < n rather
        // than i < n - 1 also keeps an empty lattice from wrapping the unsigned count.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double r = lattice.Radii()[i];
            const double rIn = (R - r) * s, rOut = (R + r) * s;
            // Placed in double precision, then rounded to single before anything is measured from
            // it. Keeping the unrounded point would change the last bits of the distance, the
            // direction and the angles.
            const Vec3f p = latticeToWorld.ApplyPoint(Vec3d(lattice.Positions()[i])).ToFloat();
            const double d = Length(Vec3d(p) - Vec3d(experiment::EwaldCentre));
            // Both bounds are strict, and the negated form also skips a point whose distance is
            // NaN.
            if (!(rIn < d && d < rOut)) continue;
            if (!lattice.Generated() || !model.Shutter().open) continue;
            // The weight falls linearly from 1 in the middle of the shell to 0 at its bounds. With
            // R = 5, r = 0.1 and s = 1, d = 5 gives 1 - 0/0.5 = 1, and d = 5.05 gives 1 - 0.25/0.5
            // = 0.5.
            const double w = 1 - std::fabs(0.5 - (rOut - d) / (2 * r * s)) / 0.5;
            const double A = r * S * w, B = r * A;
            // Beams start at the crystal, the world's origin.
            const Vec3 v = VecNormalize(diffraction::ToVec3(p));
            const double el = ArcSinDeg(v.y);
            // The arcsine reaches only -90 to 90, so directions with positive x are folded back:
            // in the horizontal plane, z = 0.5 with x > 0 gives 30 and then 180 - 30 = 150.
            double az = ArcSinDeg(v.z);
            if (v.x > 0 && v.z < 0) az = -180 - az;
            if (v.x > 0 && v.z > 0) az = 180 - az;
            const double beamDetectorAngle = VertexAngle(window, {0, 0, 0}, diffraction::ToVec3(p));
            const double L = beamDetectorAngle < detectorHalfAngle ? DetectedBeamLength() : 40.0;
            diffraction::BeamRecord beam;
            if (TT - h < az && az < TT + h && std::fabs(el) < h) {
                // Tangent offsets from the frame's centre, in scene units, become pixels. With D =
                // 5 and 600 pixels, elevation 0 gives row 300 and 10° gives 215.36, so row 215.
                // The cast to float before rounding is part of the bitwise agreement.
                const long row = std::lrint(float((3.125 - TanDeg(el) * D) / 6.25 * detectorFrame.Size()));
                const long col =
                    std::lrint(float((3.125 - TanDeg(az - TT) * D) / 6.25 * detectorFrame.Size()));
                if (0 < col && col < detectorFrame.Size() && 0 < row && row < detectorFrame.Size()) {
                    const long k = std::lrint(float(r * S * w * detectorFrame.Size() / 600));
                    result.frame.DrawSpot(int(col), int(row), int(k));
                    ++result.spots;
                }
                result.recorded[i] = true;
                beam.onFrame = true;
            } else if (model.Display().onlyDetected) {
                continue;
            }
            beam.point = i;
            beam.end = {float(v.x * L), float(v.y * L), float(v.z * L)};
            beam.width = float(10 * B);
            result.beams.push_back(beam);
        }
        return result;
    }

    // Random settings of everything the pass depends on.
    void RandomGeometry(std::mt19937& rng) {
        const auto uniform = [&](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(rng);
        };
        const auto pick = [&](std::initializer_list<double> values) {
            return values.begin()[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(rng)];
        };
        // Separate initialisers run in order, so the seed fixes which draw goes to which angle; as
        // function arguments their order would be unspecified.
        const double omega = uniform(-180, 180), phi = uniform(-180, 180), twoTheta = uniform(-120, 120);
        SetAngles({twoTheta, omega, phi});
        SetDetectorDistance(pick({0.0, 2.5, 5.0, 7.5}));
        model.SetSource({"", pick({0.5608, 0.7107, 1.5418})});
        const float scale = float(pick({1, 5, 15}) / 10 + 0.5);
        detectorFrame.SetSize(int(pick({300, 400, 500, 600})));
        // Changing a copy keeps the shutter open as the test left it; with a closed shutter no
        // pass would make beams.
        experiment::ShutterState shutter = model.Shutter();
        shutter.intensity = int(uniform(5, 140)); // the slider's whole steps
        shutter.keepOpen = uniform(0, 1) < 0.3;
        model.SetShutter(shutter);
        SetDisplay(scale, uniform(0, 1) < 0.3);
    }
};

TEST_F(DiffractionEngineReferenceTest, OptimisedPassGivesTheSameBeamsRecordedPointsAndFrame) {
    GenerateCubicLattice(10, 1.2);
    ASSERT_EQ(lattice.Points().size(), 2469u);
    OpenShutter();
    std::mt19937 rng(7);
    std::size_t beams = 0, spots = 0;
    for (int pass = 0; pass < 300; ++pass) {
        RandomGeometry(rng);
        const PassResult expected = ReferencePass();

        engine.UpdateReflections();

        const std::vector<diffraction::BeamRecord>& got = engine.LastBeams();
        ASSERT_EQ(got.size(), expected.beams.size()) << "pass " << pass;
        for (std::size_t i = 0; i < expected.beams.size(); ++i) {
            const diffraction::BeamRecord& want = expected.beams[i];
            // Exact comparison on purpose, and only of the fields that ReferencePass() fills in.
            ASSERT_TRUE(got[i].point == want.point && got[i].end == want.end &&
                        got[i].onFrame == want.onFrame && got[i].width == want.width)
                << "pass " << pass << ", beam " << i;
        }
        for (std::size_t i = 0; i < lattice.Count(); ++i)
            ASSERT_EQ(engine.Recorded(i), expected.recorded[i]) << "pass " << pass << ", point " << i;
        ASSERT_EQ(detectorFrame.Canvas().Image(), expected.frame.Image()) << "pass " << pass;
        beams += expected.beams.size();
        spots += expected.spots;
    }
    // The comparison means something only if the passes found reflections and drew spots.
    EXPECT_GT(beams, 1000u);
    EXPECT_GT(spots, 200u);
}

} // namespace
