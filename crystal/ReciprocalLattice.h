#pragma once

#include "crystal/CrystalStructure.h"
#include "crystal/RandomSource.h"
#include "crystal/SpaceGroup.h"
#include "crystmath/CellGeometry.h"
#include "crystmath/Placement.h"
#include "experiment/InstrumentLayout.h"
#include "foundation/Signal.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crystal {

// One reciprocal-lattice point: its Miller indices, whether the space group
// makes the reflection systematically absent, and whether the structure's atoms
// cancel its amplitude. Either way it is drawn, but never diffracts.
struct LatticePoint {
    std::int32_t H = 0, K = 0, L = 0;
    bool Absent = false;
    bool Extinct = false; // |F| = 0 by the atoms' positions
};

// Absent or extinct: no beam, no spot, never recorded.
inline bool NeverDiffracts(const LatticePoint& point) {
    return point.Absent || point.Extinct;
}

// Below this fraction of the largest |F| a structure's reflection counts as extinct:
// far above the rounding of a sum of atoms that cancels, far below any real reflection.
inline constexpr double ExtinctAmplitudeFraction = 1e-6;

// What a generation was given, as the report lists it.
struct LatticeDefinition {
    crystmath::UnitCell direct; // ångström, degrees
    double dMin = 0;            // ångström
    std::string spaceGroup;
    std::string structureFile; // the file's name; empty without a structure
};

// The reciprocal lattice: its points in creation order, the origin last, each
// with its place in the lattice's frame and its sphere's radius, in arrays
// that run parallel to the points. Generation keeps the points of the cube of indices −30 … 30 that
// lie within the resolution limit, Friedel mates adjacent. Each point's size is
// random, or with a structure follows |F(hkl)|.
class ReciprocalLattice {
public:
    explicit ReciprocalLattice(RandomSource& random);
    ReciprocalLattice(const ReciprocalLattice&) = delete;
    ReciprocalLattice& operator=(const ReciprocalLattice&) = delete;

    // Replaces the lattice. The reciprocal cell places the points, the direct cell
    // decides which lie within `dMin` (ångström); each Friedel pair gets one size:
    // random, the same for every pair the group's Laue symmetry makes equivalent, or
    // 99 size steps times |F|/|F|max with a structure. Points the group
    // makes absent get size 0, so the base radius; with a structure, so do those whose
    // |F| is below ExtinctAmplitudeFraction of |F|max, marked extinct. Stops part-way with
    // foundation::WorkStopped when asked to (foundation/StopCheck.h), leaving no lattice.
    void Generate(const crystmath::CellGeometry& reciprocal, const crystmath::CellGeometry& direct,
                  double dMin, const SpaceGroup& group = SpaceGroup(),
                  const CrystalStructure* structure = nullptr);
    // The same with the random draws a generation began from (Draws()), so the same lattice returns.
    // A state the generator cannot take throws std::invalid_argument, leaving the old lattice.
    void Regenerate(const std::string& draws, const crystmath::CellGeometry& reciprocal,
                    const crystmath::CellGeometry& direct, double dMin, const SpaceGroup& group,
                    const CrystalStructure* structure);
    // Whether a generation of `direct` to `dMin` holds the point (h k l).
    static bool Includes(const crystmath::CellGeometry& direct, double dMin, const LatticePoint& hkl);
    // The generator's state when the last generation began; "" before the first.
    const std::string& Draws() const { return draws_; }

    const std::vector<LatticePoint>& Points() const { return points_; }
    // Point i's place in the lattice's frame (scene units) and its sphere's radius, in the order of Points().
    const std::vector<crystmath::Vec3f>& Positions() const { return positions_; }
    const std::vector<float>& Radii() const { return radii_; }
    // Point i's size step before the fall-off towards the resolution limit: random, or
    // proportional to |F| with a structure; 0 for points that never diffract.
    const std::vector<float>& Sizes() const { return sizes_; }
    // Changes whenever the points change, so work built over them can be kept until then.
    std::uint64_t Revision() const { return revision_; }
    // |F(hkl)|² of point i in electrons², present when the lattice was generated from a structure.
    std::optional<double> Intensity(std::size_t i) const;
    const LatticeDefinition& Definition() const { return definition_; }
    std::size_t Count() const { return points_.size(); }
    bool Generated() const { return generated_; }
    // The cell that placed the points.
    const crystmath::CellGeometry& ReciprocalCell() const { return reciprocalCell_; }
    // The length of a point's vector (reciprocal ångström) from the direct cell as entered,
    // not from the rounded reciprocal cell that places the points; its d spacing is the inverse.
    double ReciprocalLength(const LatticePoint& hkl) const;
    // The resolution limit of the last generation (ångström); 0 for a lattice placed by hand.
    double ResolutionLimit() const { return definition_.dMin; }
    // Runs whenever a new lattice is complete, and when a stopped generation left none.
    foundation::Signal<>& Replaced() { return replaced_; }

    // A lattice placed by hand: Clear, then Append each point (the origin last), then MarkGenerated.
    void Clear();
    void Append(LatticePoint hkl, crystmath::Vec3f position, float radius, double size = 1.0) {
        Store(hkl, position, radius, size);
        ++revision_;
    }
    // No lattice, as before the first generation.
    void Discard();
    void MarkGenerated() {
        generated_ = true;
        replaced_.Emit();
    }

private:
    void Build(const crystmath::CellGeometry& reciprocal, const crystmath::CellGeometry& direct, double dMin,
               const SpaceGroup& group, const CrystalStructure* structure);
    // No points; with `releaseStorage` false the arrays keep their storage for the next lattice.
    void Empty(bool releaseStorage);
    // Appends a point without bumping the revision: a generation bumps it as it
    // begins and once it is complete, not for every point.
    void Store(LatticePoint hkl, crystmath::Vec3f position, float radius, double size) {
        points_.push_back(hkl);
        sizes_.push_back(static_cast<float>(size));
        positions_.push_back(position);
        radii_.push_back(radius);
    }
    // Appends point (h, k, l) and its sphere, and with `withFriedelMate` then (−h −k −l) with
    // the same flags and radius. `size` scales the radius; the radius falls off towards
    // `resolutionRadius`, 1/d_min in reciprocal ångström.
    void AddLatticePoint(LatticePoint hkl, double size, double resolutionRadius, bool withFriedelMate);
    // Calls visit(h, k, l) for one member of every Friedel pair within `dMin`, in creation order.
    template <class Visit>
    static void ForEachPair(const crystmath::CellGeometry& direct, double dMin, Visit visit);
    void AddRandomPairs(const crystmath::CellGeometry& direct, double dMin, const SpaceGroup& group);
    void AddStructurePairs(const crystmath::CellGeometry& direct, double dMin, const SpaceGroup& group,
                           const CrystalStructure& structure);

    RandomSource& random_;
    crystmath::CellGeometry reciprocalCell_;
    crystmath::CellGeometry directCell_;
    std::vector<LatticePoint> points_;
    std::vector<crystmath::Vec3f> positions_;
    std::vector<float> radii_;
    std::vector<float> sizes_; // single precision: the images need no more, the large lattice no more memory
    std::uint64_t revision_ = 0;
    std::vector<double> intensities_; // empty without a structure
    LatticeDefinition definition_;
    std::string draws_;
    bool generated_ = false;
    foundation::Signal<> replaced_;
};

} // namespace crystal
