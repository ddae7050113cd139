#include "diffraction/ResolutionRings.h"

#include "support/LabFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using diffraction::FramePoint;

// Distance in pixels from a point to a ring's polyline.
double DistanceToRing(const diffraction::ResolutionRing& ring, double col, double row) {
    double best = std::numeric_limits<double>::infinity();
    for (const auto& arc : ring.Arcs)
        for (std::size_t i = 1; i < arc.size(); ++i) {
            const double ax = arc[i - 1].Col, ay = arc[i - 1].Row, bx = arc[i].Col, by = arc[i].Row;
            const double dx = bx - ax, dy = by - ay, lengthSquared = dx * dx + dy * dy;
            const double t = lengthSquared > 0
                                 ? std::clamp(((col - ax) * dx + (row - ay) * dy) / lengthSquared, 0.0, 1.0)
                                 : 0;
            best = std::min(best, std::hypot(ax + t * dx - col, ay + t * dy - row));
        }
    return best;
}

class ResolutionRingsTest : public testsupport::LabFixture {
protected:
    // Lattice points exactly on the Ewald sphere whose beams reach the frame on a grid of
    // directions around the arm, then one pass: the engine's own spots to check the rings against.
    void PlacePointsAroundTheArm(double twoTheta, double distance) {
        SetAngles({twoTheta, 0, 0});
        SetDetectorDistance(distance);
        OpenShutter();
        std::vector<std::pair<crystmath::Vec3f, float>> points;
        for (double el : {-15.0, -6.0, 0.0, 9.0, 14.0})
            for (double daz : {-14.0, -5.0, 3.0, 12.0}) {
                const double az = twoTheta + daz;
                // Forward beams: azimuth from the beam's z, the direct beam along −x.
                const crystmath::Vec3d direction{
                    -std::cos(el * std::numbers::pi / 180) * std::cos(az * std::numbers::pi / 180),
                    std::sin(el * std::numbers::pi / 180),
                    std::cos(el * std::numbers::pi / 180) * std::sin(az * std::numbers::pi / 180)};
                points.emplace_back(OnEwaldSphere(Normalized(direction)), 0.05f);
            }
        PlacePoints(points);
        engine.UpdateReflections();
    }
};

TEST_F(ResolutionRingsTest, RingsPassThroughTheSpotsOfTheirSpacingAtAnyArmAngleAndDistance) {
    const struct { double twoTheta, distance; } cases[] = {{0, 5}, {30, 5}, {0, 8}, {-20, 6.5}};
    for (const auto& c : cases) {
        PlacePointsAroundTheArm(c.twoTheta, c.distance);
        const diffraction::PassGeometry g = engine.CurrentGeometry();
        int checked = 0;
        for (const diffraction::BeamRecord& beam : engine.LastBeams()) {
            if (!beam.spot) continue;
            const double d = experiment::SceneUnitsPerReciprocalAngstrom /
                             Length(crystmath::Vec3d(lattice.Positions()[beam.point]));
            const double spacing[] = {d};
            const auto rings = diffraction::ResolutionRings(g, 0.7107, spacing);
            ASSERT_EQ(rings.size(), 1u);
            // The spot's centre is rounded to whole pixels.
            EXPECT_LT(DistanceToRing(rings[0], beam.col, beam.row), 1.0)
                << "2θ " << c.twoTheta << ", D " << c.distance << ", spot " << beam.col << "," << beam.row;
            ++checked;
        }
        EXPECT_GE(checked, 12) << "2θ " << c.twoTheta << ", D " << c.distance;
    }
}

TEST_F(ResolutionRingsTest, AtTwoThetaZeroTheRingsAreCirclesAboutTheDirectBeamAtTheCentre) {
    PlacePointsAroundTheArm(0, 5);
    const diffraction::PassGeometry g = engine.CurrentGeometry();
    const std::optional<FramePoint> centre = diffraction::DirectBeamPosition(g);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->Col, 300, 1e-3);
    EXPECT_NEAR(centre->Row, 300, 1e-3);
    const auto rings = diffraction::ResolutionRings(g, 0.7107, diffraction::StandardRingSpacings);
    ASSERT_EQ(rings.size(), std::size(diffraction::StandardRingSpacings));
    double previousRadius = 0;
    for (const diffraction::ResolutionRing& ring : rings) {
        ASSERT_EQ(ring.Arcs.size(), 1u) << ring.DSpacing;
        // Not a circle on a flat detector (the frame maps the two angles separately),
        // but round about the centre along the axes, and wider for finer spacings.
        const FramePoint top = *std::min_element(ring.Arcs[0].begin(), ring.Arcs[0].end(),
                                                 [](FramePoint a, FramePoint b) { return a.Row < b.Row; });
        const double radius = 300 - top.Row;
        EXPECT_NEAR(top.Col, 300, 1.0);
        EXPECT_NEAR(radius, std::tan(ring.BraggTwoTheta * std::numbers::pi / 180) * 5 / 6.25 * 600, 0.5)
            << ring.DSpacing;
        EXPECT_GT(radius, previousRadius);
        previousRadius = radius;
    }
}

TEST_F(ResolutionRingsTest, SpacingsBeyondReachOfTheWavelengthGiveNoRing) {
    EXPECT_NEAR(diffraction::BraggTwoTheta(1.5418, 1.5418 / 2 / std::sin(std::numbers::pi / 12)), 30.0, 1e-9);
    EXPECT_TRUE(std::isnan(diffraction::BraggTwoTheta(2.5, 1.2)));
    const double spacing[] = {1.0};
    const auto rings = diffraction::ResolutionRings(engine.CurrentGeometry(), 2.5, spacing);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_TRUE(rings[0].Arcs.empty());
}

TEST_F(ResolutionRingsTest, TheFrameRemembersTheReflectionOfEachSpotUntilItIsErased) {
    PlacePointsAroundTheArm(0, 5);
    const std::vector<diffraction::FrameSpot>& spots = detectorFrame.Spots();
    std::size_t drawn = 0;
    for (const diffraction::BeamRecord& beam : engine.LastBeams()) {
        if (!beam.spot) continue;
        ASSERT_LT(drawn, spots.size());
        EXPECT_EQ(spots[drawn].Col, beam.col);
        EXPECT_EQ(spots[drawn].Row, beam.row);
        EXPECT_EQ(spots[drawn].DSpacing, 1.0 / lattice.ReciprocalLength(lattice.Points()[beam.point]));
        ++drawn;
    }
    EXPECT_EQ(spots.size(), drawn);
    // A smaller frame erases only its own square: spots beyond it stay where they are.
    detectorFrame.SetSize(300);
    detectorFrame.Erase();
    EXPECT_FALSE(spots.empty());
    for (const diffraction::FrameSpot& spot : spots)
        EXPECT_TRUE(spot.Col >= 300 || spot.Row >= 300);
    detectorFrame.SetSize(600);
    detectorFrame.Erase();
    EXPECT_TRUE(spots.empty());
}

// A circle of radius r about (col, row), as a closed polyline of frame pixels.
diffraction::ResolutionRing Circle(double col, double row, double r) {
    diffraction::ResolutionRing ring;
    ring.Arcs.emplace_back();
    for (int degree = 0; degree <= 360; ++degree)
        ring.Arcs.back().push_back({col + r * std::cos(degree * std::numbers::pi / 180),
                                    row + r * std::sin(degree * std::numbers::pi / 180)});
    return ring;
}

TEST(RingLabelPlace, PutsTheLabelWhollyInsideTheFrameBesideTheRingsHighestRoomyPoint) {
    const double size = 600, width = 40, height = 14;
    const struct {
        const char* ring;
        diffraction::ResolutionRing shape;
        double left, bottom; // the label's box, NaN for none
    } cases[] = {
        {"inside the frame", Circle(300, 300, 100), 303, 197},
        // Its top on the frame's top edge: the label goes below it, still beside it.
        {"touching the top", Circle(300, 300, 300), 303, 17},
        // Only the part below the top edge is on the frame: its highest point is where it
        // leaves the frame, at 31° the first sample on it.
        {"cut by the top", Circle(100, -100, 200), 274.4, 20.0},
        {"at the right edge, top", Circle(590, 300, 250), 547, 47},
        {"a dot", Circle(300, 300, 1), NAN, NAN},
        {"off the frame", Circle(-500, 300, 100), NAN, NAN},
    };
    for (const auto& c : cases) {
        const std::optional<diffraction::LabelBox> box =
            diffraction::RingLabelPlace(c.shape, size, width, height);
        if (std::isnan(c.left)) {
            EXPECT_FALSE(box) << c.ring;
            continue;
        }
        ASSERT_TRUE(box) << c.ring;
        EXPECT_NEAR(box->Left, c.left, 1.5) << c.ring;
        EXPECT_NEAR(box->Bottom, c.bottom, 1.5) << c.ring;
        EXPECT_GE(box->Left, 0) << c.ring;
        EXPECT_LE(box->Left + width, size) << c.ring;
        EXPECT_GE(box->Bottom - height, 0) << c.ring;
        EXPECT_LE(box->Bottom, size) << c.ring;
    }
}

// At distance 0 every ring falls on the frame's centre: none is labelled.
TEST_F(ResolutionRingsTest, RingsCollapsedAtDistanceZeroHaveNoLabel) {
    SetDetectorDistance(0);
    const auto rings =
        diffraction::ResolutionRings(engine.CurrentGeometry(), 0.71073, diffraction::StandardRingSpacings);
    int drawn = 0;
    for (const diffraction::ResolutionRing& ring : rings) {
        drawn += !ring.Arcs.empty();
        EXPECT_FALSE(diffraction::RingLabelPlace(ring, 600, 30, 12)) << ring.DSpacing;
    }
    EXPECT_GT(drawn, 0);
}

} // namespace
