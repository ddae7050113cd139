#pragma once

#include "crystmath/UnitCell.h"
#include "engine/RandomSource.h"
#include "scene/SceneNode.h"
#include "toolkit/Signal.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Reciprocal space is drawn at this scale: the Ewald sphere's radius is 4/λ scene units.
inline constexpr double SceneUnitsPerReciprocalAngstrom = 4.0;

// One reciprocal-lattice point: its Miller indices.
struct LatticePoint {
    std::int32_t H = 0, K = 0, L = 0;
};

// The reciprocal lattice: its points in creation order, the origin last, and
// one sphere per point in the lattice container's sphere batch (point i owns
// sphere i). Generation keeps the points of the cube of indices −30 … 30 that
// lie within the resolution limit, Friedel mates adjacent.
class ReciprocalLattice {
public:
    ReciprocalLattice(scene::SceneNode& latticeCube, RandomSource& random);
    ReciprocalLattice(const ReciprocalLattice&) = delete;
    ReciprocalLattice& operator=(const ReciprocalLattice&) = delete;

    // Replaces the lattice. The reciprocal cell places the points, the direct cell
    // decides which lie within `dMin` (ångström); each Friedel pair gets one random size.
    void Generate(const crystmath::UnitCell& reciprocal, const crystmath::UnitCell& direct, double dMin);

    const std::vector<LatticePoint>& Points() const { return points_; }
    std::size_t Count() const { return points_.size(); }
    bool Generated() const { return generated_; }
    // The cell that placed the points.
    const crystmath::UnitCell& ReciprocalCell() const { return reciprocalCell_; }
    // The length of a point's vector in the cell that placed the points (reciprocal ångström);
    // its d spacing is the inverse.
    double ReciprocalLength(const LatticePoint& hkl) const;
    // The direct cell of the last generation.
    const crystmath::UnitCell& DirectCell() const { return directCell_; }
    // The resolution limit of the last generation (ångström); 0 for a lattice placed by hand.
    double ResolutionLimit() const { return dMin_; }
    // Runs whenever a new lattice is complete.
    toolkit::Signal<>& Replaced() { return replaced_; }

    // A lattice placed by hand: Clear, then Append each point (the origin last), then MarkGenerated.
    void Clear();
    void Append(LatticePoint hkl, scene::Vec3f position, float radius);
    void MarkGenerated() {
        generated_ = true;
        replaced_.Emit();
    }

private:
    // Appends point (h, k, l) and its sphere. `size` scales the radius; the radius
    // falls off towards `resolutionRadius`, 1/d_min in reciprocal ångström.
    void AddLatticePoint(std::int32_t h, std::int32_t k, std::int32_t l, double size,
                         double resolutionRadius);

    scene::SceneNode& latticeCube_;
    RandomSource& random_;
    crystmath::UnitCell reciprocalCell_;
    crystmath::UnitCell directCell_;
    std::vector<LatticePoint> points_;
    bool generated_ = false;
    double dMin_ = 0;
    toolkit::Signal<> replaced_;
};

} // namespace engine
