/*
 * Builds the instrument's scene, the laboratory and the feature controllers, and connects those
 * that must react to each other. The controllers get references to the shared laboratory, model,
 * scene and view settings, so most of the work here is construction and wiring. Commands such as
 * hiding the crystal go to the laboratory, and the model's change signal then brings the dependent
 * controls into line. Opening and capturing an experiment are passed to the laboratory as well.
 */
#include "simulator/Simulator.h"

namespace simulator {

// Members are constructed in the order the class declares them, whatever the order written here.
// The declaration must therefore keep scene_, instrument_, lab_ and the two view models ahead of
// the controllers that take references to them, and goniometer_ ahead of drive_, which takes its
// spin timer.
Simulator::Simulator(toolkit::Services& services, toolkit::SettingsStore& settings,
                     std::optional<std::uint64_t> seed)
    : services_(services), settings_(settings), instrument_(scene::BuildInstrument(scene_)), lab_(seed),
      view_(instrument_, lab_.Model(), lab_.Lattice(), lab_.Engine()),
      latticeVisibility_(*instrument_.latticeCube, view_), goniometer_(lab_.Model(), lab_, services.Clock),
      detector_(lab_.Model(), lab_), frameImage_(lab_, services),
      shutter_(lab_.Model(), lab_, latticeVisibility_, services),
      source_(lab_.Model(), instrument_, lab_, mainView_, services), navigation_(instrument_),
      centring_(lab_.Model(), instrument_, lab_, centringView_, services),
      options_(lab_.Model(), instrument_, lab_, mainView_, centringView_, services), sweep_(lab_, services),
      cellDialog_(lab_.Model(), lab_.Lattice(), lab_, latticeVisibility_, services, settings),
      rings_(lab_.Engine(), lab_.Frame(), lab_.Model()),
      picker_(instrument_, lab_.Lattice(), lab_.Engine(), lab_.DataSet(), lab_.Frame(), lab_.Model()),
      pictures_([this] { return rings_.Picture(); }, lab_, services), colours_(view_, settings, services),
      drive_(goniometer_.spinTimer, lab_, services.Clock),
      completeness_(lab_, view_, colours_.colourBlindSafe), detectorImages_(lab_, services),
      cellFinding_(lab_.DataSet(), lab_.Model()), answerChecking_(lab_) {
    options_.resetColoursButton.OnClick([this] { ResetReflectionColors(); });
    // Only enables or disables the rings control; its checked state is not touched here.
    frameImage_.showFrames.OnClick([this] { rings_.showRings.SetEnabled(frameImage_.showFrames.Checked()); });
    // The options set the spin's pace and the main view's mouse sensitivity.
    options_.animationSpeed.OnChange([this] { goniometer_.spinTimer.SetInterval(options_.SpinInterval()); });
    options_.mouseSensitivity.OnChange([this] {
        // While the field shows no number (the user is still typing) the sensitivity stays.
        if (const std::optional<double> sensitivity = options_.Sensitivity())
            navigation_.SetSensitivity(*sensitivity);
    });
    // A mystery crystal's indices stay hidden, in the Drive dialog too.
    picker_.Clicked().Connect([this](const crystal::LatticePoint& hkl) {
        if (lab_.Shown().IndicesShown()) drive_.FillIndices(hkl);
    });
    cellDialog_.hideCrystal.OnClick([this] { SetCrystalHidden(cellDialog_.hideCrystal.Checked()); });
    // parts is a bit mask, so one signal can report several changes at once, and those without the
    // Definition bit are ignored. The hidden state is read back from the laboratory instead of the
    // check box, so the picker, the completeness display and the box agree even when something
    // other than a click changed the definition.
    lab_.Model().Changed().Connect([this](unsigned parts) {
        if ((parts & experiment::changed::Definition) == 0) return;
        const bool hidden = lab_.Shown().CrystalHidden();
        picker_.SetCrystalHidden(hidden);
        completeness_.SetCrystalHidden(hidden);
        cellDialog_.hideCrystal.SetChecked(hidden); // its handlers show or hide the crystal in the dialog
    });
    // Runs after the handlers are connected, so that changes signalled while the crystal is
    // mounted reach them too.
    ApplyStartState();
    // Nothing to save yet: the experiment is the one every start gives.
    lab_.MarkUnmodified();
}

void Simulator::ResetReflectionColors() {
    lab_.ResetReflectionColors();
}

void Simulator::SetCrystalHidden(bool hidden) {
    lab_.SetCrystalHidden(hidden);
}

void Simulator::ApplyStartState() {
    lab_.MountAsAtStart();
}

experiment::ExperimentDocument Simulator::CaptureExperiment() const {
    return lab_.Capture();
}

std::optional<std::string> Simulator::OpenExperiment(const experiment::ExperimentDocument& document) {
    std::optional<std::string> refusal = lab_.Open(document);
    // Only a successful opening resets the modified mark. After a refusal the present experiment
    // stays, and with it any unsaved changes it counts.
    if (!refusal) lab_.MarkUnmodified();
    return refusal;
}

} // namespace simulator
