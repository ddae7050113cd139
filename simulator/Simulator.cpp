#include "simulator/Simulator.h"

namespace simulator {

Simulator::Simulator(toolkit::Services& services, toolkit::SettingsStore& settings,
                     std::optional<std::uint64_t> seed)
    : services_(services), settings_(settings), instrument_(scene::BuildInstrument(scene_)),
      lattice_(random_), engine_(model_, lattice_, frame_), dataSet_(lattice_), measurements_(dataSet_),
      view_(instrument_, model_, lattice_, engine_), latticeVisibility_(*instrument_.latticeCube, view_),
      goniometer_(model_, engine_, services.Clock), detector_(model_, engine_),
      frameImage_(frame_, engine_, services),
      shutter_(model_, engine_, frameImage_, latticeVisibility_, services),
      source_(model_, instrument_, engine_, mainView_, services), navigation_(instrument_),
      centring_(model_, instrument_, goniometer_, engine_, random_, centringView_, services),
      options_(model_, instrument_, engine_, goniometer_, navigation_, mainView_, centringView_, services),
      sweep_(goniometer_, detector_, frameImage_, engine_, services),
      cellDialog_(model_, lattice_, engine_, latticeVisibility_, services, settings),
      rings_(engine_, frameImage_, source_),
      picker_(instrument_, lattice_, engine_, dataSet_, frame_, source_),
      pictures_(rings_, engine_, sweep_, services), colours_(view_, settings, services),
      drive_(goniometer_, source_, engine_, lattice_, sweep_, services.Clock),
      completeness_(dataSet_, lattice_, view_, colours_.colourBlindSafe),
      sweepSuggestion_(sweep_, goniometer_, detector_, completeness_, engine_),
      detectorImages_(model_, lattice_, dataSet_, sweep_, measurements_, seed, services),
      cellFinding_(dataSet_, model_), answerChecking_(model_) {
    if (seed) random_.SetFixedSeed(*seed);
    engine_.Passed().Connect(
        [this] { dataSet_.Record(engine_.LastBeams(), model_.Angles(), model_.Detector().distance); });
    options_.resetColoursButton.OnClick([this] { ResetReflectionColors(); });
    // A mystery crystal's indices stay hidden, in the Drive dialog too.
    picker_.Clicked().Connect([this](const crystal::LatticePoint& hkl) {
        if (!model_.Definition().hidden) drive_.FillIndices(hkl);
    });
    cellDialog_.hideCrystal.OnClick([this] { SetCrystalHidden(cellDialog_.hideCrystal.Checked()); });
    model_.Changed().Connect([this](unsigned parts) {
        if ((parts & experiment::changed::Definition) == 0) return;
        const bool hidden = model_.Definition().hidden;
        picker_.SetCrystalHidden(hidden);
        completeness_.SetCrystalHidden(hidden);
        drive_.SetCrystalHidden(hidden);
        cellDialog_.hideCrystal.SetChecked(hidden); // its handlers show or hide the crystal in the dialog
    });
    ApplyStartState();
}

void Simulator::ResetReflectionColors() {
    engine_.ResetReflectionColors();
    dataSet_.Begin();
}

reflections::ReflectionData Simulator::ReflectionData() const {
    return reflections::CollectReflectionData(lattice_, dataSet_, measurements_, source_.Wavelength(),
                                              cellDialog_.Structure());
}

void Simulator::SetCrystalHidden(bool hidden) {
    experiment::CrystalDefinition definition = model_.Definition();
    definition.hidden = hidden;
    model_.SetDefinition(definition);
}

void Simulator::ApplyStartState() {
    // Every start gives the crystal the same orientation on the head.
    experiment::CrystalMount crystal = model_.Crystal();
    crystal.attitude.SetPitchAngle(0);
    crystal.attitude.SetRollAngle(5);
    crystal.attitude.SetTurnAngle(154);
    model_.SetCrystal(crystal);
    // ... and mis-centres it at random.
    random_.SeedFromClock();
    centring_.MisCentreCrystal();
}

} // namespace simulator
