#pragma once

#include "crystmath/Placement.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace diffraction {

struct PassGeometry;

// The lattice's points sorted into equal boxes of the lattice's own frame, so
// that a pass tests only the points of boxes that the Ewald sphere's shell can
// reach, with each point's squared length, from which a pass estimates the
// point's squared distance from the sphere's centre without placing it in the
// world. Built once a lattice; the boxes a pass keeps hold every point the
// shell test could accept, and an estimate tells a point off only where the
// shell test must, whatever the geometry, so the pass finds exactly the beams
// it finds testing every point in full.
class LatticeGrid {
public:
    LatticeGrid() = default;
    // `positions` lattice-local, with their sphere radii.
    LatticeGrid(std::span<const crystmath::Vec3f> positions, std::span<const float> radii);

    // The number of points the grid was built over.
    std::size_t Size() const { return boxOf_.size(); }
    // A flag a box, for the geometry of one pass: 0 when no sphere of the box's
    // points can straddle the Ewald sphere.
    std::vector<std::uint8_t> BoxesNearShell(const PassGeometry& geometry) const;
    // The box of a point.
    std::uint32_t BoxOf(std::size_t point) const { return boxOf_[point]; }

    // For one pass: the squared world distance of point p from the sphere's
    // centre is normScale·|p|² + 2·direction·p + offset, give or take margin.
    struct DistanceEstimate {
        double normScale = 0;
        crystmath::Vec3d direction;
        double offset = 0;
        double margin = 0;
    };
    DistanceEstimate EstimateFor(const PassGeometry& geometry) const;
    double EstimatedSquaredDistance(const DistanceEstimate& e, std::size_t point,
                                    crystmath::Vec3f position) const {
        return e.normScale * squaredLength_[point] + 2 * Dot(e.direction, crystmath::Vec3d(position)) +
               e.offset;
    }

private:
    struct Box {
        crystmath::Vec3d centre;  // lattice-local
        double largestRadius = 0; // of its points' spheres, unsigned
    };
    crystmath::Vec3d halfEdge_; // of every box, lattice-local
    std::vector<Box> boxes_;
    // Points that fit no box (not-a-number or infinite coordinates) go to the
    // last box, which every pass tests.
    std::vector<std::uint32_t> boxOf_;
    std::vector<float> squaredLength_; // of each lattice-local point
    double longest_ = 0;               // the largest length of a finite point
};

} // namespace diffraction
