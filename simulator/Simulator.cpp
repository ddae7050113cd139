#include "simulator/Simulator.h"

namespace simulator {

Simulator::Simulator(toolkit::Services& services, toolkit::SettingsStore& settings,
                     std::optional<std::uint64_t> seed)
    : services_(services), settings_(settings), instrument_(scene::BuildInstrument(scene_)),
      lattice_(*instrument_.latticeCube, random_), latticeVisibility_(*instrument_.latticeCube),
      engine_(instrument_, lattice_, frame_, [this] { return CurrentPassSettings(); }),
      goniometer_(instrument_, engine_, services.Clock), detector_(instrument_, engine_),
      frameImage_(frame_, engine_, services),
      shutter_(instrument_, engine_, frameImage_, latticeVisibility_, services),
      source_(instrument_, engine_, mainView_, services), navigation_(instrument_),
      centring_(instrument_, goniometer_, engine_, random_, centringView_, services),
      options_(instrument_, engine_, goniometer_, navigation_, mainView_, centringView_, services),
      sweep_(goniometer_, detector_, frameImage_, engine_, services),
      cellDialog_(lattice_, engine_, latticeVisibility_, services, settings),
      rings_(engine_, frameImage_, source_), picker_(instrument_, lattice_, engine_, frame_, source_),
      pictures_(rings_, engine_, sweep_, services), colours_(engine_, settings, services),
      drive_(goniometer_, source_, engine_, lattice_, sweep_, services.Clock),
      completeness_(engine_, lattice_, options_.resetColoursButton, colours_.colourBlindSafe),
      sweepSuggestion_(sweep_, goniometer_, detector_, completeness_, engine_) {
    if (seed) random_.SetFixedSeed(*seed);
    picker_.Clicked().Connect([this](const engine::LatticePoint& hkl) { drive_.FillIndices(hkl); });
    ApplyStartState();
}

engine::PassSettings Simulator::CurrentPassSettings() const {
    return {.shutterOpen = shutter_.Open(),
            .keepShutterOpen = shutter_.keepShutterOpen.Checked(),
            .strength = static_cast<double>(shutter_.intensitySlider.Position()),
            .onlyDetected = options_.OnlyDetected(),
            .detectorDistance = detector_.Distance(),
            .detectedBeamLength = detector_.DetectedBeamLength(),
            .ewaldScale = source_.EwaldScale()};
}

void Simulator::ApplyStartState() {
    // Every start gives the crystal the same orientation on the head.
    scene::SceneNode& crystal = *instrument_.crystal;
    crystal.SetPitchAngle(0);
    crystal.SetRollAngle(5);
    crystal.SetTurnAngle(154);
    // ... and mis-centres it at random.
    random_.SeedFromClock();
    centring_.MisCentreCrystal();
}

} // namespace simulator
