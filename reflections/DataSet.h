#pragma once

#include "crystmath/Matrices.h"
#include "experiment/ExperimentModel.h"
#include "foundation/Signal.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace crystal {
class ReciprocalLattice;
struct LatticePoint;
} // namespace crystal
namespace diffraction {
class DiffractionEngine;
struct BeamRecord;
} // namespace diffraction

namespace reflections {

// The reflections recorded since the data set began: every lattice point whose
// beam fell on the frame while the shutter was open (a pass with the shutter
// closed traces no beams). A lattice holds each h k l once, so its recorded
// points are the distinct reflections recorded.
//
// Unlike the red points, which the start of a sweep greys again, the data set
// keeps growing until it begins anew: with a new lattice, or by Begin, which
// "Reset Reflection Colors" and "New Data Set" call.
// Where and how a reflection was first recorded: what a detector, the
// diffractometer's encoders and the source would have told. A data set may hold
// reflections recorded with different anodes, so each keeps its own wavelength.
struct Observation {
    std::size_t point = 0;           // index into the lattice
    experiment::CircleAngles angles; // the circles when its beam fell on the frame
    double detectorDistance = 0;     // mm
    double wavelength = 0;           // ångström, the source's when it was recorded
    crystmath::Vec3 beamDirection;   // unit vector of the diffracted beam, instrument frame
    // ω's turn (degrees) from `angles` to the reflection's Bragg setting, where its point lay
    // on the Ewald sphere and where `beamDirection` was taken: a spot's angle of rotation.
    // 0 for a beam taken through the point's centre as the pass saw it.
    double braggOmegaTurn = 0;

    // The circles at the Bragg setting.
    experiment::CircleAngles BraggAngles() const {
        experiment::CircleAngles bragg = angles;
        bragg.omega += braggOmegaTurn;
        return bragg;
    }
    friend bool operator==(const Observation&, const Observation&) = default;
};

class DataSet {
public:
    // Follows `lattice`: each new lattice begins a new data set. Anyone given
    // this data set hears of a new lattice after it has begun anew.
    explicit DataSet(crystal::ReciprocalLattice& lattice);
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Forgets every reflection recorded.
    void Begin();
    // Begins anew with `observations`, as kept before; those of points the lattice lacks,
    // and repeats of a point, are left out.
    void Restore(std::span<const Observation> observations);
    // Adds the points of the beams that fell on the frame and are not yet recorded,
    // each as `observe` tells of it.
    void Record(std::span<const diffraction::BeamRecord> beams,
                const std::function<Observation(const diffraction::BeamRecord&)>& observe);

    bool Recorded(std::size_t point) const { return point < recorded_.size() && recorded_[point] != 0; }
    // Whether the reflection (h k l) is recorded.
    bool Holds(const crystal::LatticePoint& hkl) const;
    // The recorded points, each once, in the order they were first recorded.
    const std::vector<std::size_t>& Points() const { return points_; }
    // The first observation of each recorded point, in the same order.
    const std::vector<Observation>& Observations() const { return observations_; }
    // The number of distinct reflections recorded.
    std::size_t Count() const { return points_.size(); }

    // Runs when the data set begins anew; its argument says whether a new lattice began it.
    foundation::Signal<bool>& Began() { return began_; }
    // Runs after every recording, whether or not it added reflections.
    foundation::Signal<>& Updated() { return updated_; }

private:
    void Start(bool newLattice);

    const crystal::ReciprocalLattice& lattice_;
    std::vector<char> recorded_; // one flag a lattice point
    std::vector<std::size_t> points_;
    std::vector<Observation> observations_;
    foundation::Signal<bool> began_;
    foundation::Signal<> updated_;
};

// How `beam`, of the engine's last pass, is observed: with the model's circles, detector
// and wavelength, the beam taken at its Bragg setting.
Observation ObservedInPass(const diffraction::BeamRecord& beam, const diffraction::DiffractionEngine& engine,
                           const experiment::ExperimentModel& model);

} // namespace reflections
