#include "core/Simulator.h"

#include "platform/NumericEditModel.h"

namespace core {

Simulator::Simulator(platform::Services& services, platform::SettingsStore& settings,
                     std::optional<std::uint64_t> seed)
    : Services(services), Instrument(scene::BuildInstrument(Scene)), Engine(State, Instrument, Controls),
      Frame(State, Controls, Engine, services),
      CellForm(State, Instrument, Controls.ShutterSwitch, services, settings),
      Lattice(State, Instrument, Controls, CellForm, Engine, Random, services),
      ShutterControl(Instrument, Controls, Engine, Frame, services, CellForm.cb_RLVisible),
      Goniometer(State, Instrument, Controls, Engine), Navigation(State, Instrument),
      Centring(State, Instrument, Controls, Engine, Random, services),
      Source(State, Instrument, Controls, Engine, services),
      Strategy(State, Instrument, Controls, Engine, Frame, services),
      Options(State, Instrument, Controls, Engine, services) {
    if (seed) Random.SetFixedSeed(*seed);
    FormCreate();
}

void Simulator::FormCreate() {
    State.LatticePoints.clear();
    State.LatticePointCount = 0;
    State.LatticeGenerated = false;
    State.Wavelength = 0.7107;
    // The detector's start distance, so a detected beam ends at the detector face
    // from the first pass on, as it does after any move of the distance slider.
    constexpr double startDistance = 5.0;
    State.DetectedBeamLength = DetectedBeamLengthAt(startDistance);

    scene::SceneNode& crystal = *Instrument.Crystal;
    crystal.SetPitchAngle(0);
    crystal.SetRollAngle(5);
    crystal.SetTurnAngle(154);

    Random.SeedFromClock();
    const auto offset = [this] { return (Random.Next(1000) - 500) / 10000.0; };
    State.CrystalOffset.x = offset();
    State.CrystalOffset.y = offset();
    State.CrystalOffset.z = offset();
    // The offset named y moves the rod along its z, the one named z along its y.
    Instrument.Brass_Rod->SetPosition({static_cast<float>(State.CrystalOffset.x),
                                       static_cast<float>(State.CrystalOffset.z + 8.5),
                                       static_cast<float>(State.CrystalOffset.y)});

    State.DiffractionCentre = {0, 0, 0};
    State.DetectorDistance = startDistance;
    Controls.P_DetDist.SetText(platform::FormatReadout(State.DetectorDistance));
    Controls.P_DetDist.Refresh(true);
    State.MouseSensitivity = 4.0;
    State.OnlyDetectedReflections = false;
    State.FrameSize = 600;
    State.Wavelength = Controls.eLambda.Value();
}

} // namespace core
