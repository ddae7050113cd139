/*
 * Keeps the first observation of each lattice point, using a flag per point beside two parallel
 * lists. Start sizes the flags to the current lattice and empties the lists. Record and Restore
 * then set a flag and append to both lists together, so the lists stay equal in length and order.
 */
#include "reflections/DataSet.h"

#include "crystal/ReciprocalLattice.h"
#include "diffraction/DiffractionEngine.h"

#include <algorithm>

namespace reflections {

DataSet::DataSet(crystal::ReciprocalLattice& lattice) : lattice_(lattice) {
    lattice.Replaced().Connect([this] { Start(true); });
    Start(true);
}

void DataSet::Begin() {
    Start(false);
}

void DataSet::Start(bool newLattice) {
    recorded_.assign(lattice_.Count(), 0);
    points_.clear();
    observations_.clear();
    // Emitted last, so listeners find the data set already empty and sized to the lattice.
    began_.Emit(newLattice);
}

void DataSet::Record(std::span<const diffraction::BeamRecord> beams,
                     const std::function<Observation(const diffraction::BeamRecord&)>& observe) {
    for (const diffraction::BeamRecord& beam : beams) {
        // Flags set earlier in this loop count too: two beams of point 5 in one call give one
        // entry, and `observe` runs only for the first.
        if (!beam.onFrame || beam.point >= recorded_.size() || recorded_[beam.point]) continue;
        recorded_[beam.point] = 1;
        points_.push_back(beam.point);
        observations_.push_back(observe(beam));
    }
    updated_.Emit();
}

void DataSet::Restore(std::span<const Observation> observations) {
    Start(false);
    for (const Observation& observation : observations) {
        if (observation.point >= recorded_.size() || recorded_[observation.point]) continue;
        recorded_[observation.point] = 1;
        points_.push_back(observation.point);
        observations_.push_back(observation);
    }
    updated_.Emit();
}

bool DataSet::Holds(const crystal::LatticePoint& hkl) const {
    const std::vector<crystal::LatticePoint>& lattice = lattice_.Points();
    return std::any_of(points_.begin(), points_.end(), [&](std::size_t i) {
        // An index beyond the lattice's present points is passed over, not read.
        return i < lattice.size() && lattice[i].H == hkl.H && lattice[i].K == hkl.K && lattice[i].L == hkl.L;
    });
}

Observation ObservedInPass(const diffraction::BeamRecord& beam, const diffraction::DiffractionEngine& engine,
                           const experiment::ExperimentModel& model) {
    const diffraction::BraggSetting bragg = engine.BraggSettingOf(beam);
    return {beam.point,      model.Angles(), model.Detector().distanceMm, model.Source().wavelength,
            bragg.direction, bragg.omegaTurn};
}

} // namespace reflections
