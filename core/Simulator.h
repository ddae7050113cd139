#pragma once

#include "controls/Options.h"
#include "controls/Strategy.h"
#include "controls/XRaySource.h"
#include "core/DiffractionEngine.h"
#include "core/FrameImage.h"
#include "core/MainControls.h"
#include "core/RandomSource.h"
#include "core/Shutter.h"
#include "core/SimulationState.h"
#include "lattice/LatticeGenerator.h"
#include "lattice/UnitCellForm.h"
#include "platform/SettingsStore.h"
#include "scene/CentringStation.h"
#include "scene/Goniometer.h"
#include "scene/Instrument.h"
#include "scene/Navigation.h"

#include <cstdint>
#include <optional>

namespace core {

// The whole simulation, as the windows and the command-line tool use it: the
// state, the instrument's scene, the control models and every handler. Built
// as the program starts; the constructor runs the start-up sequence.
class Simulator {
public:
    // `seed` fixes the pseudo-random generator so a run repeats; without it the clock seeds.
    Simulator(platform::Services& services, platform::SettingsStore& settings,
              std::optional<std::uint64_t> seed = std::nullopt);
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    platform::Services& Services;
    TSimulationState State;
    scene::Scene Scene;
    scene::Instrument Instrument;
    MainControls Controls;
    RandomSource Random;
    DiffractionEngine Engine;
    FrameImage Frame;
    lattice::TUnitCellForm CellForm;
    lattice::LatticeGenerator Lattice;
    Shutter ShutterControl;
    scene::Goniometer Goniometer;
    scene::Navigation Navigation;
    scene::CentringStation Centring;
    controls::XRaySource Source;
    controls::TStrategy Strategy;
    controls::TOptions Options;

private:
    void FormCreate();
};

} // namespace core
