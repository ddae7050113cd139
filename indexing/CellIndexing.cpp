/*
 * Turns recorded spots into a refined cell, or into a refusal that tells the user what to record
 * next. Cheap checks come first: the number of spots, whether the circles moved, and whether the
 * vectors span three dimensions. Only then is a basis searched for, refined, reduced and refined
 * again, and matched against the Bravais lattices. The spots, their reciprocal vectors and the
 * refinement's flags and indices run in parallel, so one position means the same spot throughout.
 */
#include "indexing/CellIndexing.h"

#include "indexing/BasisSearch.h"
#include "indexing/LatticeRefinement.h"
#include "indexing/NormalMatrix.h"
#include "indexing/ObservationGeometry.h"

#include <algorithm>
#include <cmath>

namespace indexing {
namespace {

using crystmath::Vec3d;

IndexingOutcome Refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

// Rounds to a whole percentage: 0.437 becomes "44 %".
std::string Percent(double fraction) {
    return std::to_string(static_cast<int>(std::lrint(100 * fraction))) + " %";
}

// Whether the vectors all but lie in one plane through the origin: the smallest
// eigenvalue of their normalised scatter matrix is tiny, and so its determinant.
bool InOnePlane(std::span<const Vec3d> q) {
    NormalMatrix scatter;
    double total = 0;
    for (const Vec3d& v : q) {
        scatter.Add(v);
        total += Dot(v, v);
    }
    // The eigenvalues of the scatter matrix add up to `total`, so dividing by its cube makes the
    // test independent of the vectors' scale. Evenly spread vectors give (1/3)³ ≈ 0.037, far above
    // the limit. The negated comparison also reports a plane when all vectors are zero or the
    // numbers are not finite.
    return !(scatter.Determinant() > 1e-6 * total * total * total);
}

// `observations` must be in the order of the vectors the basis was refined on, since flags and
// indices are looked up by position. Spots that were not indexed are left out, and the result is 0
// when none was.
double RmsdPixels(const Refinement& refined, std::span<const reflections::Observation> observations) {
    double squares = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < observations.size(); ++i) {
        if (!refined.indexed[i]) continue;
        const reflections::Observation& o = observations[i];
        // The beam is predicted from the whole-number indices, so the miss measures the cell and
        // not the rounding.
        const Vec3d predicted =
            BeamDirectionFor(refined.basis.Reciprocal(refined.indices[i]), o.BraggAngles(), o.wavelength);
        const double miss = PixelsApart({o.beamDirection.x, o.beamDirection.y, o.beamDirection.z}, predicted,
                                        o.detectorDistance);
        squares += miss * miss;
        ++count;
    }
    return count ? std::sqrt(squares / static_cast<double>(count)) : 0;
}

} // namespace

IndexingOutcome FindCell(std::span<const reflections::Observation> observations) {
    const std::size_t n = observations.size();
    if (n < FewestSpotsToIndex)
        return Refused("Finding a cell needs at least " + std::to_string(FewestSpotsToIndex) +
                       " recorded spots, and this data set has " + std::to_string(n) +
                       ". Open the shutter and turn omega or phi to record more reflections.");
    // Comparing with the first spot relies on the count check above, which ensures that there is
    // one.
    const bool oneFrame =
        std::all_of(observations.begin(), observations.end(),
                    [&](const reflections::Observation& o) { return o.angles == observations[0].angles; });
    if (oneFrame)
        return Refused("All " + std::to_string(n) +
                       " spots were recorded at one setting of the circles. One frame shows only a thin "
                       "slice of reciprocal space, which cannot fix a three-dimensional cell: record spots "
                       "while turning omega or phi, for example with a sweep.");
    // The vectors and the later pixel misses both come from these converted spots, so the two
    // describe the same beams.
    std::vector<reflections::Observation> detected;
    detected.reserve(n);
    for (const reflections::Observation& o : observations)
        detected.push_back(AsDetected(o));
    std::vector<Vec3d> q;
    q.reserve(n);
    for (const reflections::Observation& o : detected)
        q.push_back(ReciprocalVector(o));
    if (InOnePlane(q))
        return Refused("The spots' reciprocal-lattice vectors all lie in one plane, so they cannot fix a "
                       "three-dimensional cell: record spots at other settings of omega and phi.");

    const std::vector<DirectVector> vectors = FindDirectVectors(q);
    const std::optional<LatticeBasis> start = ChooseBasis(vectors, q);
    // An empty basis or a failed refinement passes on as an empty optional, so the one test below
    // covers each of these steps.
    const std::optional<Refinement> first = start ? RefineBasis(*start, q) : std::nullopt;
    // Refined again in the reduced setting, so the uncertainties are the reduced cell's.
    const std::optional<Refinement> refined =
        first ? RefineBasis(NiggliReduced(first->basis), q) : std::nullopt;
    if (!refined)
        return Refused("No cell explains these spots: no three independent lattice directions were found "
                       "in them. Record more reflections over a wider turn of omega or phi.");
    // Exactly half is accepted: of ten spots, five indexed pass and four are refused with "40 %".
    if (refined->fraction < 0.5)
        return Refused("The best cell found indexes only " + Percent(refined->fraction) +
                       " of the spots, less than half, so it is probably wrong. Record more reflections "
                       "over a wider turn, and check that they all come from one crystal.");

    IndexingResult result;
    result.basis = refined->basis;
    result.cell = refined->basis.Cell();
    result.esd = refined->esd;
    // The count covers all recorded spots, while the pixel deviation below covers only the indexed
    // ones.
    result.spots = n;
    result.indexedFraction = refined->fraction;
    result.rmsdPixels = RmsdPixels(*refined, detected);
    result.lattices = FittingLattices(refined->basis, LatticeTolerance);
    return {result, {}};
}

} // namespace indexing
