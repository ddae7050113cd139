#pragma once

#include "crystal/ReciprocalLattice.h"
#include "diffraction/BraggSetting.h"
#include "diffraction/DetectorFrame.h"
#include "diffraction/DiffractionKernel.h"
#include "diffraction/LatticeGrid.h"
#include "experiment/ExperimentModel.h"
#include "foundation/Signal.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace diffraction {

// Finds the lattice points on the Ewald sphere for the experiment's present state,
// exposes their spots on the frame and keeps which points were recorded since the
// colours were last reset. The geometry comes from the model's kinematics; what
// draws the beams and colours the points listens to Passed() and Reset().
class DiffractionEngine {
public:
    DiffractionEngine(experiment::ExperimentModel& model, crystal::ReciprocalLattice& lattice,
                      DetectorFrame& frame);
    DiffractionEngine(const DiffractionEngine&) = delete;
    DiffractionEngine& operator=(const DiffractionEngine&) = delete;

    // One pass over the lattice.
    void UpdateReflections();
    // Removes the beams and forgets which points were recorded.
    void ResetReflectionColors();
    // Removes the beams and takes `points` as those recorded since the colours were reset.
    void RestoreRecorded(std::span<const std::size_t> points);
    // The beams of the last pass, in lattice order; empty after the beams were cleared.
    const std::vector<BeamRecord>& LastBeams() const { return beams_; }
    // The exact setting of a beam of the last pass: ω turned from the model's to where
    // the beam's point lies on the Ewald sphere, and the beam there.
    BraggSetting BraggSettingOf(const BeamRecord& beam) const;
    // The geometry a pass would use now.
    PassGeometry CurrentGeometry() const;
    // The geometry a pass would use with the circles at `angles`; nothing moves.
    PassGeometry GeometryAt(const experiment::CircleAngles& angles) const;
    const crystal::ReciprocalLattice& Lattice() const { return lattice_; }
    // The point's beam fell on the frame since the colours were last reset; never the origin.
    bool Recorded(std::size_t point) const { return point < recorded_.size() && recorded_[point] != 0; }
    // Fires after every pass, whatever it found.
    foundation::Signal<>& Passed() { return passed_; }
    // Fires when the beams were removed and the recorded points forgotten or restored.
    foundation::Signal<>& Reset() { return reset_; }

private:
    const experiment::ExperimentModel& model_;
    // The geometry of the model's present state, worked out once per change of the model.
    mutable std::optional<PassGeometry> geometry_;
    crystal::ReciprocalLattice& lattice_;
    DetectorFrame& frame_;
    std::vector<BeamRecord> beams_;
    std::vector<std::uint8_t> recorded_; // one flag a lattice point
    foundation::Signal<> passed_;
    foundation::Signal<> reset_;
    // Built over the lattice's points, again whenever they change.
    LatticeGrid grid_;
    std::optional<std::uint64_t> gridRevision_;
};

} // namespace diffraction
