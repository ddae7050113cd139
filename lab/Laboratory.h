#pragma once

#include "crystal/CrystalStructure.h"
#include "crystal/RandomSource.h"
#include "crystal/ReciprocalLattice.h"
#include "diffraction/DetectorFrame.h"
#include "diffraction/DiffractionEngine.h"
#include "experiment/ExperimentFile.h"
#include "experiment/ExperimentModel.h"
#include "foundation/Signal.h"
#include "lab/AnswerChecking.h"
#include "lab/CompletenessCount.h"
#include "lab/Disclosure.h"
#include "lab/SweepImaging.h"
#include "lab/SweepPlan.h"
#include "reflections/DataSet.h"
#include "reflections/ReflectionData.h"
#include "reflections/ReflectionMeasurements.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace lab {

// The experiment and what follows from it: the model of the instrument and the
// crystal, the reciprocal lattice and the random draws that size it, the diffraction
// engine with its teaching frame, and the data set with its measurements. The windows'
// controllers and the command line act through its commands; each command changes the
// model, diffracts at most once and raises one update. What follows a pass is ordered
// here, in Pass, and nowhere else.
class Laboratory {
public:
    // `seed` fixes the random draws and the images' noise, so that a run repeats.
    explicit Laboratory(std::optional<std::uint64_t> seed = std::nullopt);
    Laboratory(const Laboratory&) = delete;
    Laboratory& operator=(const Laboratory&) = delete;

    const experiment::ExperimentModel& Model() const { return model_; }
    const crystal::ReciprocalLattice& Lattice() const { return lattice_; }
    const diffraction::DiffractionEngine& Engine() const { return engine_; }
    const diffraction::DetectorFrame& Frame() const { return frame_; }
    const reflections::DataSet& DataSet() const { return dataSet_; }
    const reflections::ReflectionMeasurements& Measurements() const { return measurements_; }
    // The data set's measured reflections with the crystal and radiation, as reflection files tell them.
    reflections::ReflectionData ReflectionData() const;
    // The structure that sizes the lattice's points; null without one.
    const crystal::CrystalStructure* Structure() const { return structure_ ? &*structure_ : nullptr; }
    // What may be shown of the crystal.
    const Disclosure& Shown() const { return disclosure_; }
    // The data set's unique reflections against those possible.
    const CompletenessCount& Completeness() const { return completeness_; }
    CompletenessCount& Completeness() { return completeness_; }
    std::optional<std::uint64_t> Seed() const { return seed_; }

    // The parts whose own operations the windows' controllers call.
    experiment::ExperimentModel& Model() { return model_; }
    crystal::ReciprocalLattice& Lattice() { return lattice_; }
    crystal::RandomSource& Random() { return random_; }
    diffraction::DiffractionEngine& Engine() { return engine_; }
    diffraction::DetectorFrame& Frame() { return frame_; }
    reflections::DataSet& DataSet() { return dataSet_; }
    reflections::ReflectionMeasurements& Measurements() { return measurements_; }
    // The detector images of the sweeps, which measure the data set's reflections.
    SweepImaging& Imaging() { return imaging_; }
    const SweepImaging& Imaging() const { return imaging_; }
    // Why the recording of a sweep's images stopped the sweep, once; nothing when it did not.
    std::optional<std::string> TakeRecordingStop() { return std::exchange(recordingStopped_, std::nullopt); }

    // One diffraction pass at the present state, then what follows it: the data set
    // records the beams that fell on the frame, the sweep's images take the frame the
    // pass ended and measure it, and Updated runs.
    void Pass();

    // Commands that move the instrument and diffract once.
    void TurnCircle(experiment::Circle circle, double degrees);
    void SetDetectorDistance(double distance); // mm
    // The anode named ("" for none, once the wavelength was set by hand) and λ (ångström).
    void SetSource(const experiment::SourceState& source);
    // The anode named, its λ as the wavelength slider takes it; false, with nothing
    // changed, when the source has no such anode.
    bool ChooseAnode(std::string_view name);
    void SetShutterOpen(bool open); // closing also erases the frame
    void SetIntensity(double intensity);
    void SetOnlyDetected(bool onlyDetected);
    // The crystal turned or moved on the goniometer head.
    void SetMount(const experiment::CrystalMount& mount);
    // "Bump Xtal": the crystal turned on the head at random.
    void BumpCrystal();
    // The frame's size (its slider's 3 … 6, hundreds of pixels) and colour.
    void SetFrameSize(int step);
    void SetFrameColour(foundation::Rgb colour);

    // "Update R.L.": makes `definition` the crystal and generates its lattice from fresh
    // random draws, then diffracts once. `structure` is the one the definition carries,
    // read already. Throws std::invalid_argument for a definition CellGroupRefusal refuses.
    void GenerateLattice(const experiment::CrystalDefinition& definition,
                         std::optional<crystal::CrystalStructure> structure);
    // Makes `definition` the crystal as an experiment file keeps it: its lattice generated
    // from `draws` (the random generator's state at the generation), or none without them.
    // Runs no pass; throws std::invalid_argument as GenerateLattice does, and for draws the
    // generator cannot take.
    void DefineCrystal(const experiment::CrystalDefinition& definition,
                       std::optional<crystal::CrystalStructure> structure, const std::string* draws);

    // "Drive to hkl…": plans a drive that brings (h k l) into diffraction with its beam near
    // the frame's centre, and starts it. Refused while a sweep runs, while the crystal is
    // hidden (where a drive went, or why it could not, would tell its indices) and when no
    // pose will do. The message says where the drive goes, or why it cannot.
    struct DriveStart {
        bool started = false;
        std::string message;
    };
    DriveStart StartDrive(const crystal::LatticePoint& hkl);
    // One step of the drive: each circle a degree nearer its target, then a pass; the last
    // step brings the circles to the exact angles and ends the drive.
    void DriveStep();
    bool Driving() const { return driveTarget_.has_value(); }

    // Sweeps. StartSweep sets the plan's whole pose (the detector on its slider's millimetre,
    // the arm at the angle given, ω and φ on the whole degree their sliders show; a
    // distance past the slider's ends leaves the detector where it is), erases the frame,
    // diffracts once and greys the recorded points; it is refused, with the reason and
    // nothing moved, while a drive runs. Each SweepStep turns the circle one
    // frame on and diffracts; the step past the last frame brings the circle to rest on
    // its nearest whole degree (the start's, past the slider's ends) and ends the sweep.
    std::optional<std::string> StartSweep(const SweepPlan& plan);
    // Why a sweep cannot start now; nothing when it can.
    std::optional<std::string> SweepRefusal() const;
    void SweepStep();
    // Ends the running sweep where it stands; no pass.
    void StopSweep();
    bool Sweeping() const { return sweep_.running; }
    const SweepProgress& Sweep() const { return sweep_; }

    // Commands that change what is seen or kept, without a pass.
    // The crystal as every start mounts it: the same orientation on the head, and off its
    // centre at random (from the clock unless the run has a seed).
    void MountAsAtStart();
    // The crystal `offset` (scene units) off the head's centre.
    void MisCentreCrystal(const crystmath::Vec3& offset);
    void SetDetectorShown(bool shown);
    // The goniometer head's x, y and z translations, in steps of head::UnitsPerTranslationStep.
    void SetHeadSteps(const std::array<int, 3>& steps);
    void SetKeepShutterOpen(bool keepOpen);
    void SetEwaldScale(float scale);
    void SetImaging(const experiment::ImagingState& imaging);
    // Erases the frame's used square.
    void ClearFrame();
    // "Reset Reflection Colors": greys the recorded points and begins a new data set.
    void ResetReflectionColors();
    // "New Data Set": the points keep their colours.
    void NewDataSet();
    // Makes the crystal a mystery, or shows it again.
    void SetCrystalHidden(bool hidden);

    // "Check My Answer…": `answer` against the crystal as defined now, with a hint after
    // three wrong tries at the same crystal.
    indexing::AnswerVerdict CheckAnswer(const indexing::CellAnswer& answer) { return answers_.Check(answer); }

    // The experiment as an experiment file keeps it.
    experiment::ExperimentDocument Capture() const;
    // Makes `document` the experiment: the instrument, the crystal and its lattice, the data
    // set with its measurements and the red points, then one pass. A document that cannot be the experiment
    // is refused with the reason, and nothing changes.
    std::optional<std::string> Open(const experiment::ExperimentDocument& document);

    // Runs once after every command.
    foundation::Signal<>& Updated() { return updated_; }
    // Whether the experiment may differ from the one last saved or opened, or the one the
    // program started with: any command since then, or any change of the model, counts.
    bool Modified() const { return modified_; }
    // The experiment as it stands is the one saved or opened.
    void MarkUnmodified() { modified_ = false; }

private:
    // Marks the experiment modified and raises the update.
    void Update();
    // The pass and what follows it, without the update.
    void Diffract();
    // The crystal's definition and structure into the model, and its lattice from `draws` or
    // fresh ones; none when `generate` is false.
    void Define(const experiment::CrystalDefinition& definition,
                std::optional<crystal::CrystalStructure> structure, bool generate, const std::string* draws);

    std::optional<std::uint64_t> seed_;
    experiment::ExperimentModel model_;
    crystal::RandomSource random_;
    crystal::ReciprocalLattice lattice_;
    diffraction::DetectorFrame frame_;
    diffraction::DiffractionEngine engine_;
    reflections::DataSet dataSet_;
    reflections::ReflectionMeasurements measurements_;
    CompletenessCount completeness_;
    std::optional<crystal::CrystalStructure> structure_;
    Disclosure disclosure_;
    SweepProgress sweep_;
    std::optional<experiment::CircleAngles> driveTarget_;
    AnswerChecking answers_{model_};
    SweepImaging imaging_;
    std::optional<std::string> recordingStopped_;
    bool modified_ = false;
    foundation::Signal<> updated_;
};

} // namespace lab
