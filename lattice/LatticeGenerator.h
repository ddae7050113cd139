#pragma once

#include "core/DiffractionEngine.h"
#include "core/RandomSource.h"
#include "lattice/UnitCellForm.h"

#include <cstdint>

namespace lattice {

// Builds the reciprocal lattice of the dialog's cell within its resolution
// limit: one sphere under LatticeCube per point, Friedel mates adjacent, the
// origin last. Runs on "Update R.L.", which refuses a cell that cannot exist
// and a resolution limit that is not positive, keeping the old lattice.
class LatticeGenerator {
public:
    LatticeGenerator(core::TSimulationState& state, scene::Instrument& instrument,
                     core::MainControls& controls, TUnitCellForm& form, core::DiffractionEngine& engine,
                     core::RandomSource& random, platform::Services& services);
    LatticeGenerator(const LatticeGenerator&) = delete;
    LatticeGenerator& operator=(const LatticeGenerator&) = delete;

    void GenerateLattice();

private:
    // Appends point (h, k, l) and its sphere. `size` scales the radius; the radius
    // falls off towards `resolutionRadius`, 1/d_min in reciprocal ångström.
    void AddLatticePoint(std::int32_t h, std::int32_t k, std::int32_t l, double size,
                         double resolutionRadius);

    core::TSimulationState& state_;
    scene::Instrument& in_;
    core::MainControls& controls_;
    TUnitCellForm& form_;
    core::DiffractionEngine& engine_;
    core::RandomSource& random_;
    platform::Services& services_;
};

} // namespace lattice
