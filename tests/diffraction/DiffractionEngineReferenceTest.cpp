// The engine walks the lattice's arrays with placements taken once per pass from
// the model's kinematics. Here it is compared with the pass written plainly, with
// one query per point of the scene that shows the model, over many random
// geometries: the beams, colours and frame must agree to the bit.
#include "support/ExperimentFixture.h"

#include "crystmath/DegreeTrig.h"

#include <cmath>
#include <random>

namespace {

using crystmath::Vec3;
using scene::Vec3f;

struct PassResult {
    std::vector<scene::LineSegment> beams;
    std::vector<scene::Color4f> colours;
    diffraction::FrameCanvas frame{foundation::colours::Black};
    int spots = 0;
};

class DiffractionEngineReferenceTest : public testsupport::ExperimentFixture {
protected:
    Vec3 ToVec3(Vec3f v) { return {v.x, v.y, v.z}; }

    // The pass step by step, asking the scene for every world position.
    PassResult ReferencePass() {
        using namespace crystmath;
        PassResult result{{}, Spheres().Diffuses(), detectorFrame.Canvas()};
        if (!shutter.keepShutterOpen.Checked())
            result.frame.EraseSquare(detectorFrame.Size(), detectorFrame.Colour());
        result.frame.UseWhitePen();
        const double S = shutter.intensitySlider.Position();
        const double TT = in.twoTheta->TurnAngle();
        const double D = model.Detector().distance;
        const std::size_t n = lattice.Points().size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 1 == n) {
                result.colours[i] = scene::ToColor4f(foundation::colours::Blue);
                break;
            }
            const double r = Spheres().Radius(i);
            const double R = in.ewaldSphere->Shape().Radius;
            const double s = model.Display().ewaldScale;
            const double rIn = (R - r) * s, rOut = (R + r) * s;
            const Vec3f p = Spheres().WorldPosition(i);
            const Vec3f e = in.ewaldSphere->WorldPosition();
            const double dx = double(p.x) - e.x, dy = double(p.y) - e.y, dz = double(p.z) - e.z;
            const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
            const double detectorHalfAngle = ArcTanDeg(5.75, 4.5 - in.detector->Position().x);
            const Vec3 window = ToVec3(in.berylliumWindow->WorldPosition());
            const double h = ArcTanDeg(3.125, D);
            if (!(rIn < d && d < rOut)) continue;
            if (!lattice.Generated() || !shutter.shutterSwitch.On()) continue;
            const double w = 1 - std::fabs(0.5 - (rOut - d) / (2 * r * s)) / 0.5;
            const double A = r * S * w, B = r * A;
            const Vec3 v = VecNormalize(ToVec3(in.reflectionCube->WorldToLocal(p, 1)));
            const double el = ArcSinDeg(v.y);
            double az = ArcSinDeg(v.z);
            if (v.x > 0 && v.z < 0) az = -180 - az;
            if (v.x > 0 && v.z > 0) az = 180 - az;
            const double beamDetectorAngle = VertexAngle(window, {0, 0, 0}, ToVec3(p));
            const double L = beamDetectorAngle < detectorHalfAngle ? DetectedBeamLength() : 40.0;
            scene::Color4f colour = scene::ToColor4f(foundation::colours::Red);
            if (TT - h < az && az < TT + h && std::fabs(el) < h) {
                const long row = std::lrint(float((3.125 - TanDeg(el) * D) / 6.25 * detectorFrame.Size()));
                const long col =
                    std::lrint(float((3.125 - TanDeg(az - TT) * D) / 6.25 * detectorFrame.Size()));
                if (0 < col && col < detectorFrame.Size() && 0 < row && row < detectorFrame.Size()) {
                    const long k = std::lrint(float(r * S * w * detectorFrame.Size() / 600));
                    result.frame.DrawSpot(int(col), int(row), int(k));
                    ++result.spots;
                }
                result.colours[i] = scene::ToColor4f(foundation::colours::Red);
                colour = scene::ToColor4f(foundation::colours::Green);
            } else if (model.Display().onlyDetected) {
                continue;
            }
            result.beams.push_back(
                {{0, 0, 0}, {float(v.x * L), float(v.y * L), float(v.z * L)}, colour, float(10 * B)});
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
        const double omega = uniform(-180, 180), phi = uniform(-180, 180), twoTheta = uniform(-120, 120);
        SetAngles({twoTheta, omega, phi});
        SetDetectorDistance(pick({0.0, 2.5, 5.0, 7.5}));
        model.SetSource({"", pick({0.5608, 0.7107, 1.5418})});
        const float scale = float(pick({1, 5, 15}) / 10 + 0.5);
        detectorFrame.SetSize(int(pick({300, 400, 500, 600})));
        shutter.intensitySlider.SetPosition(int(uniform(5, 140)));
        shutter.keepShutterOpen.SetChecked(uniform(0, 1) < 0.3);
        SetDisplay(scale, uniform(0, 1) < 0.3);
    }
};

TEST_F(DiffractionEngineReferenceTest, OptimisedPassGivesTheSameBeamsColoursAndFrame) {
    GenerateCubicLattice(10, 1.2);
    ASSERT_EQ(lattice.Points().size(), 2469u);
    shutter.shutterSwitch.Click();
    std::mt19937 rng(7);
    std::size_t beams = 0, spots = 0;
    for (int pass = 0; pass < 300; ++pass) {
        RandomGeometry(rng);
        const PassResult expected = ReferencePass();

        engine.UpdateReflections();

        ASSERT_EQ(Beams().size(), expected.beams.size()) << "pass " << pass;
        for (std::size_t i = 0; i < expected.beams.size(); ++i) {
            const scene::LineSegment &got = Beams()[i], &want = expected.beams[i];
            ASSERT_TRUE(got.A == want.A && got.B == want.B && got.Colour == want.Colour &&
                        got.Width == want.Width)
                << "pass " << pass << ", beam " << i;
        }
        ASSERT_EQ(Spheres().Diffuses(), expected.colours) << "pass " << pass;
        ASSERT_EQ(detectorFrame.Canvas().Image(), expected.frame.Image()) << "pass " << pass;
        beams += expected.beams.size();
        spots += expected.spots;
    }
    // The comparison means something only if the passes found reflections and drew spots.
    EXPECT_GT(beams, 1000u);
    EXPECT_GT(spots, 200u);
}

} // namespace
