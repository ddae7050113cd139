#pragma once

#include "controllers/AnswerChecking.h"
#include "controllers/CellDialogModel.h"
#include "controllers/CellFinding.h"
#include "controllers/Centring.h"
#include "controllers/ColourScheme.h"
#include "controllers/Completeness.h"
#include "controllers/Detector.h"
#include "controllers/DetectorImages.h"
#include "controllers/DisplayOptions.h"
#include "controllers/FrameImage.h"
#include "controllers/FrameRings.h"
#include "controllers/Goniometer.h"
#include "controllers/Navigation.h"
#include "controllers/Pictures.h"
#include "controllers/ReflectionDrive.h"
#include "controllers/ReflectionPicker.h"
#include "controllers/Shutter.h"
#include "controllers/Sweep.h"
#include "controllers/XRaySource.h"
#include "experiment/ExperimentFile.h"
#include "experiment/ExperimentModel.h"
#include "lab/Laboratory.h"
#include "scene/ExperimentView.h"
#include "scene/Instrument.h"
#include "scene/LatticeVisibility.h"
#include "scene/Scene.h"
#include "toolkit/ControlModels.h"
#include "toolkit/Services.h"
#include "toolkit/SettingsStore.h"

#include <cstdint>
#include <optional>
#include <string>

namespace simulator {

// The whole simulation, as the windows and the command-line tool use it: the
// instrument's scene, the lattice, the frame, the engine and one controller
// per feature, built and started as the program starts. Windows and the
// command-line tool act only through the controllers' controls and operations.
class Simulator {
public:
    // `seed` fixes the pseudo-random generator so a run repeats; without it the clock seeds.
    Simulator(toolkit::Services& services, toolkit::SettingsStore& settings,
              std::optional<std::uint64_t> seed = std::nullopt);
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    toolkit::Services& Services() { return services_; }
    toolkit::SettingsStore& Settings() { return settings_; }
    scene::Scene& Scene() { return scene_; }
    scene::Instrument& Instrument() { return instrument_; }
    const scene::Instrument& Instrument() const { return instrument_; }
    lab::Laboratory& Lab() { return lab_; }
    const lab::Laboratory& Lab() const { return lab_; }
    const experiment::ExperimentModel& Model() const { return lab_.Model(); }
    const scene::ExperimentView& View() const { return view_; }
    const crystal::ReciprocalLattice& Lattice() const { return lab_.Lattice(); }
    diffraction::DetectorFrame& Frame() { return lab_.Frame(); }
    const diffraction::DetectorFrame& Frame() const { return lab_.Frame(); }
    const diffraction::DiffractionEngine& Engine() const { return lab_.Engine(); }
    // What was recorded since the data set began; "New Data Set" begins it anew.
    reflections::DataSet& DataSet() { return lab_.DataSet(); }
    const reflections::DataSet& DataSet() const { return lab_.DataSet(); }
    // The measured intensities of the data set's reflections.
    reflections::ReflectionMeasurements& Measurements() { return lab_.Measurements(); }
    const reflections::ReflectionMeasurements& Measurements() const { return lab_.Measurements(); }
    // Makes the crystal a mystery, or shows it again: the windows and the report hide
    // its cell, space group, structure and the lattice points' h k l.
    void SetCrystalHidden(bool hidden);

    // The two 3D views' settings: background colour, visibility, focus requests.
    toolkit::ViewModel& MainView() { return mainView_; }
    toolkit::ViewModel& CentringView() { return centringView_; }

    controllers::Goniometer& Goniometer() { return goniometer_; }
    controllers::Detector& Detector() { return detector_; }
    controllers::FrameImage& FrameImage() { return frameImage_; }
    controllers::Shutter& Shutter() { return shutter_; }
    controllers::XRaySource& Source() { return source_; }
    controllers::Navigation& Navigation() { return navigation_; }
    controllers::Centring& Centring() { return centring_; }
    controllers::DisplayOptions& Options() { return options_; }
    controllers::Sweep& Sweep() { return sweep_; }
    controllers::CellDialogModel& CellDialog() { return cellDialog_; }
    controllers::FrameRings& Rings() { return rings_; }
    controllers::ReflectionPicker& Picker() { return picker_; }
    controllers::Pictures& Pictures() { return pictures_; }
    controllers::ColourScheme& Colours() { return colours_; }
    controllers::ReflectionDrive& Drive() { return drive_; }
    controllers::Completeness& Completeness() { return completeness_; }
    const controllers::Completeness& Completeness() const { return completeness_; }
    controllers::DetectorImages& DetectorImages() { return detectorImages_; }
    controllers::CellFinding& CellFinding() { return cellFinding_; }
    controllers::AnswerChecking& AnswerChecking() { return answerChecking_; }
    const controllers::Goniometer& Goniometer() const { return goniometer_; }
    const controllers::Detector& Detector() const { return detector_; }
    const controllers::Shutter& Shutter() const { return shutter_; }
    const controllers::XRaySource& Source() const { return source_; }

    // "Reset Reflection Colors": greys the points and begins a new data set. The sweep's
    // start greys the points too, but keeps the data set.
    void ResetReflectionColors();

    // The experiment as an experiment file keeps it.
    experiment::ExperimentDocument CaptureExperiment() const;
    // Makes `document` the experiment: the crystal and its lattice, the instrument, the
    // data set and the red points, all shown in the controls, then one pass; the experiment
    // then counts as unmodified. A document that cannot be the experiment is refused with
    // the reason, and nothing changes.
    std::optional<std::string> OpenExperiment(const experiment::ExperimentDocument& document);

private:
    // The state the program starts in, before the user can act.
    void ApplyStartState();

    toolkit::Services& services_;
    toolkit::SettingsStore& settings_;
    scene::Scene scene_;
    scene::Instrument instrument_;
    lab::Laboratory lab_;
    toolkit::ViewModel mainView_;
    toolkit::ViewModel centringView_;
    scene::ExperimentView view_;
    scene::LatticeVisibility latticeVisibility_;
    controllers::Goniometer goniometer_;
    controllers::Detector detector_;
    controllers::FrameImage frameImage_;
    controllers::Shutter shutter_;
    controllers::XRaySource source_;
    controllers::Navigation navigation_;
    controllers::Centring centring_;
    controllers::DisplayOptions options_;
    controllers::Sweep sweep_;
    controllers::CellDialogModel cellDialog_;
    controllers::FrameRings rings_;
    controllers::ReflectionPicker picker_;
    controllers::Pictures pictures_;
    controllers::ColourScheme colours_;
    controllers::ReflectionDrive drive_;
    controllers::Completeness completeness_;
    controllers::DetectorImages detectorImages_;
    controllers::CellFinding cellFinding_;
    controllers::AnswerChecking answerChecking_;
};

} // namespace simulator
