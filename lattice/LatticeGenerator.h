#pragma once

#include "core/DiffractionEngine.h"
#include "core/RandomSource.h"
#include "lattice/UnitCellForm.h"

namespace lattice {

// Builds the reciprocal lattice of the dialog's cell within its resolution
// limit: one sphere under LatticeCube per point, Friedel mates adjacent, the
// origin last. Runs on "Update R.L.".
class LatticeGenerator {
public:
    LatticeGenerator(core::TSimulationState& state, scene::Instrument& instrument, core::MainControls& controls,
                     TUnitCellForm& form, core::DiffractionEngine& engine, core::RandomSource& random,
                     platform::Services& services);

    void GenerateLattice();

private:
    core::TSimulationState& state_;
    scene::Instrument& in_;
    core::MainControls& controls_;
    TUnitCellForm& form_;
    core::DiffractionEngine& engine_;
    core::RandomSource& random_;
    platform::Services& services_;
};

} // namespace lattice
