/*
 * Carries out commands on the experiment and keeps the model, lattice, beams, data set and sweep
 * images in step. A command writes its state into the model; those that affect diffraction then go
 * through Diffract, which runs the engine, records the beams and hands the frame to the imaging,
 * and the update comes last so that listeners see finished results. Sweeps and drives advance one
 * call at a time, with sweep_ and driveTarget_ holding their progress between calls, and neither
 * starts while the other is active.
 */
#include "lab/Laboratory.h"

#include "crystmath/DegreeTrig.h"
#include "experiment/Anodes.h"
#include "experiment/SliderScales.h"
#include "lab/CrystalDefinitions.h"
#include "planning/DrivePlanner.h"

#include <cmath>
#include <random>
#include <stdexcept>
#include <utility>

namespace lab {
namespace {

// The reciprocal cell of `direct` as the cell dialog shows it, which places the lattice's points:
// lengths to four decimals, angles to two.
crystmath::CellGeometry ShownReciprocal(const crystmath::CellGeometry& direct) {
    // Rounds by writing the number as text and reading it back, so the result is the displayed
    // number itself: 0.123456 at four decimals becomes 0.1235. Starting from the value leaves it
    // in place if the reading writes nothing.
    const auto shown = [](double value, int decimals) {
        double rounded = value;
        foundation::ParseNumber(foundation::FormatFixed(value, decimals), rounded);
        return rounded;
    };
    const crystmath::UnitCell& r = direct.reciprocal;
    return crystmath::CellGeometry({shown(r.a, 4), shown(r.b, 4), shown(r.c, 4), shown(r.alpha, 2),
                                    shown(r.beta, 2), shown(r.gamma, 2)});
}

} // namespace

// Members are built in the order the class declares them, not in the order listed here: random_
// comes before the lattice that draws from it, and lattice_ and frame_ before the engine that is
// given both. Without a seed the images' noise still needs one, so it is taken from the random
// device.
Laboratory::Laboratory(std::optional<std::uint64_t> seed)
    : seed_(seed), lattice_(random_), engine_(model_, lattice_, frame_), dataSet_(lattice_),
      measurements_(dataSet_), completeness_(dataSet_, lattice_), disclosure_(model_),
      imaging_(model_, lattice_, measurements_, seed ? *seed : std::random_device{}()) {
    if (seed) random_.SetFixedSeed(*seed);
    // Also what the model's own operations change between commands.
    model_.Changed().Connect([this](unsigned) { modified_ = true; });
}

void Laboratory::Update() {
    modified_ = true;
    updated_.Emit();
}

// Raises no update, so a caller can do more work, such as erasing the frame, before listeners run.
// The engine goes first because recording and imaging both use the beams of this pass.
void Laboratory::Diffract() {
    engine_.UpdateReflections();
    dataSet_.Record(engine_.LastBeams(), [this](const diffraction::BeamRecord& beam) {
        return reflections::ObservedInPass(beam, engine_, model_);
    });
    // The imaging may end the sweep by returning a reason. The reason is kept until
    // TakeRecordingStop collects it, and the caller's update then finds the sweep already stopped.
    if (std::optional<std::string> stopped = imaging_.AfterPass(sweep_)) {
        sweep_.running = false;
        recordingStopped_ = std::move(stopped);
    }
}

void Laboratory::Pass() {
    Diffract();
    Update();
}

void Laboratory::TurnCircle(experiment::Circle circle, double degrees) {
    model_.SetAngle(circle, degrees);
    Pass();
}

void Laboratory::SetDetectorDistance(double distance) {
    // The state is copied, one field changed and the whole set back, so the detector's other
    // settings survive. The other setters here work the same way.
    experiment::DetectorState detector = model_.Detector();
    detector.distanceMm = distance;
    model_.SetDetector(detector);
    Pass();
}

void Laboratory::SetSource(const experiment::SourceState& source) {
    model_.SetSource(source);
    Pass();
}

bool Laboratory::ChooseAnode(std::string_view name) {
    const experiment::Anode* anode = experiment::FindAnode(name);
    if (!anode) return false;
    // The wavelength goes to a slider position and back, so the model holds the value that
    // position stands for, which can differ slightly from the anode's tabulated one.
    const int position = experiment::WavelengthSliderPosition(anode->wavelength);
    SetSource({std::string(anode->name), experiment::WavelengthAt(position)});
    return true;
}

reflections::ReflectionData Laboratory::ReflectionData() const {
    return reflections::CollectReflectionData(lattice_, dataSet_, measurements_, model_.Source().wavelength,
                                              Structure());
}

// Calls Diffract and Update separately instead of Pass, because the frame has to be erased between
// them: the update would otherwise show listeners the old frame after closing.
void Laboratory::SetShutterOpen(bool open) {
    experiment::ShutterState shutter = model_.Shutter();
    shutter.open = open;
    model_.SetShutter(shutter);
    // With the shutter closed the pass only removes the beams; the points keep their colours.
    Diffract();
    if (!open) {
        frame_.Erase();
        frame_.Show();
    }
    Update();
}

void Laboratory::SetIntensity(double intensity) {
    experiment::ShutterState shutter = model_.Shutter();
    shutter.intensity = intensity;
    model_.SetShutter(shutter);
    Pass();
}

void Laboratory::SetOnlyDetected(bool onlyDetected) {
    experiment::DisplayState display = model_.Display();
    display.onlyDetected = onlyDetected;
    model_.SetDisplay(display);
    Pass();
}

void Laboratory::SetMount(const experiment::CrystalMount& mount) {
    model_.SetCrystal(mount);
    Pass();
}

// The three draws are separate statements in a fixed order. Reordering them, or drawing in
// between, would change the orientation a seeded run repeats.
void Laboratory::BumpCrystal() {
    experiment::CrystalMount mount = model_.Crystal();
    mount.attitude.SetPitchAngle(static_cast<float>(random_.Next(180)));
    mount.attitude.SetRollAngle(static_cast<float>(random_.Next(180)));
    mount.attitude.SetTurnAngle(static_cast<float>(random_.Next(180)));
    SetMount(mount);
}

void Laboratory::MountAsAtStart() {
    experiment::CrystalMount mount = model_.Crystal();
    mount.attitude.SetPitchAngle(0);
    mount.attitude.SetRollAngle(5);
    mount.attitude.SetTurnAngle(154);
    model_.SetCrystal(mount);
    random_.SeedFromClock();
    // Maps a whole-number draw to a small offset around zero: 500 gives 0, 750 gives 0.025. Each
    // coordinate is assigned in its own statement, so x, y and z take their draws in that order.
    const auto draw = [this] { return (random_.Next(1000) - 500) / 10000.0; };
    crystmath::Vec3 offset;
    offset.x = draw();
    offset.y = draw();
    offset.z = draw();
    MisCentreCrystal(offset);
}

// Runs no pass, so the beams stay those of the last one until another command diffracts.
void Laboratory::MisCentreCrystal(const crystmath::Vec3& offset) {
    experiment::CrystalMount mount = model_.Crystal();
    mount.miscentring = offset;
    model_.SetCrystal(mount);
    Update();
}

void Laboratory::SetFrameSize(int step) {
    frame_.SetSize(step * 100);
    Pass();
}

void Laboratory::SetFrameColour(foundation::Rgb colour) {
    frame_.SetColour(colour);
    Pass();
}

// Shared by GenerateLattice and DefineCrystal, which choose between fresh draws, restored draws
// and no lattice, and then decide whether a pass follows. The refusal is tested before anything is
// touched.
void Laboratory::Define(const experiment::CrystalDefinition& definition,
                        std::optional<crystal::CrystalStructure> structure, bool generate,
                        const std::string* draws) {
    // The structure was read, and the draws are checked as they are restored.
    if (const std::optional<std::string> refusal = CellGroupRefusal(definition))
        throw std::invalid_argument(*refusal);
    if (generate) {
        const crystmath::CellGeometry direct(definition.cell);
        // The lookup's result is dereferenced untested, so this relies on the refusal above having
        // turned away a space group that cannot be found.
        const crystal::SpaceGroup group = *crystal::SpaceGroup::Find(definition.spaceGroup);
        // Points into the local structure, so the lattice has to be generated before that
        // structure is moved into structure_ below.
        const crystal::CrystalStructure* sizes = structure ? &*structure : nullptr;
        if (draws)
            lattice_.Regenerate(*draws, ShownReciprocal(direct), direct, definition.resolution, group, sizes);
        else
            lattice_.Generate(ShownReciprocal(direct), direct, definition.resolution, group, sizes);
    } else {
        lattice_.Discard();
    }
    // Structure and definition are stored only after the lattice is made, so draws that throw
    // while being restored leave both as they were.
    structure_ = std::move(structure);
    model_.SetDefinition(definition);
}

void Laboratory::GenerateLattice(const experiment::CrystalDefinition& definition,
                                 std::optional<crystal::CrystalStructure> structure) {
    Define(definition, std::move(structure), true, nullptr);
    Pass();
}

void Laboratory::DefineCrystal(const experiment::CrystalDefinition& definition,
                               std::optional<crystal::CrystalStructure> structure, const std::string* draws) {
    // Null draws mean no lattice at all here, not fresh ones: the same pointer supplies both the
    // generate flag and the state to restore.
    Define(definition, std::move(structure), draws != nullptr, draws);
    Update();
}

std::optional<std::string> Laboratory::SweepRefusal() const {
    if (Driving()) return "The circles are being driven to a reflection: start the sweep when they arrive.";
    return std::nullopt;
}

// A sweep already running is no ground for refusal; the new plan replaces it.
std::optional<std::string> Laboratory::StartSweep(const SweepPlan& plan) {
    if (std::optional<std::string> refusal = SweepRefusal()) return refusal;
    // Wraps the angle into one turn first, then rounds, so a typed 12.4 starts the circle at 12.
    const auto onSlider = [](double degrees) {
        return foundation::RoundToInt(crystmath::WrapDegrees(static_cast<float>(degrees)));
    };
    const int detectorPosition = experiment::DetectorSliderPosition(plan.detectorDistance);
    if (experiment::sliders::Detector.Holds(detectorPosition)) {
        experiment::DetectorState detector = model_.Detector();
        detector.distanceMm = experiment::DetectorDistanceAt(detectorPosition);
        model_.SetDetector(detector);
    }
    const int omega = onSlider(plan.omega), phi = onSlider(plan.phi);
    // Only ω and φ are put on whole degrees; 2θ keeps the plan's exact value.
    model_.SetAngles({plan.twoTheta, static_cast<double>(omega), static_cast<double>(phi)});
    // The pass at the start pose is no frame of the sweep.
    sweep_.running = false;
    frame_.Erase();
    frame_.Show();
    Diffract();
    // A whole turn more or less is the same position; keeping the step below one turn
    // keeps the angles finite whatever was typed.
    sweep_ = {.circle = plan.circle,
              .step = std::fmod(plan.step, 360.0),
              .frames = plan.frames,
              .framesDone = 0,
              .running = true};
    // Comes after the start pose's pass, so points coloured by that pass are greyed too and the
    // sweep begins without them.
    engine_.ResetReflectionColors();
    Update();
    return std::nullopt;
}

// Needs one call more than there are frames. From 10° with a step of 0.5° and 2 frames, the calls
// reach 10.5° and 11°, and the third aims at 11.5° and sets the circle to that angle's slider
// position.
void Laboratory::SweepStep() {
    if (!sweep_.running) return;
    const double angle = model_.Angle(sweep_.circle) + sweep_.step;
    if (sweep_.framesDone < sweep_.frames) {
        // Counted before the turn, because the pass inside TurnCircle hands sweep_ to the imaging,
        // which then sees this frame included.
        ++sweep_.framesDone;
        TurnCircle(sweep_.circle, angle);
        return;
    }
    // Still sweeping while the circle comes to rest, so that what follows the pass knows
    // it for the sweep's own.
    model_.SetAngle(sweep_.circle, experiment::CircleSliderPosition(angle));
    Diffract();
    sweep_.running = false;
    Update();
}

Laboratory::DriveStart Laboratory::StartDrive(const crystal::LatticePoint& hkl) {
    if (sweep_.running)
        return {false, "A sweep is running: drive to " + planning::HklText(hkl) + " when it has ended"};
    // Tested before planning, so no message of the planner's can give away anything about a hidden
    // crystal.
    if (disclosure_.CrystalHidden())
        return {false,
                "The crystal is hidden: its h k l are what you are to find, so there is none to drive to"};
    const planning::DrivePlan plan = planning::PlanDrive(engine_, lattice_, model_.Source().wavelength, hkl);
    // A plan without angles leaves the target empty, which also drops any drive still under way.
    driveTarget_ = plan.angles;
    if (driveTarget_) Update();
    return {plan.angles.has_value(), plan.message};
}

void Laboratory::DriveStep() {
    if (!driveTarget_) return;
    const planning::DriveStep step = planning::StepToward(model_.Angles(), *driveTarget_);
    // The target is cleared before the pass, so listeners to the arriving step's update already
    // find Driving() false. The step was computed beforehand and still supplies the final angles.
    if (step.arrived) driveTarget_.reset();
    model_.SetAngles(step.angles);
    Pass();
}

// The circle stays at the angle of the last step, which may be a fraction of a degree; only a
// sweep that runs out is brought to rest on the slider.
void Laboratory::StopSweep() {
    sweep_.running = false;
    Update();
}

void Laboratory::SetDetectorShown(bool shown) {
    experiment::DetectorState detector = model_.Detector();
    detector.shown = shown;
    model_.SetDetector(detector);
    Update();
}

void Laboratory::SetHeadSteps(const std::array<int, 3>& steps) {
    experiment::CrystalMount mount = model_.Crystal();
    mount.headSteps = steps;
    model_.SetCrystal(mount);
    Update();
}

void Laboratory::SetKeepShutterOpen(bool keepOpen) {
    experiment::ShutterState shutter = model_.Shutter();
    shutter.keepOpen = keepOpen;
    model_.SetShutter(shutter);
    Update();
}

void Laboratory::SetEwaldScale(float scale) {
    experiment::DisplayState display = model_.Display();
    display.ewaldScale = scale;
    model_.SetDisplay(display);
    Update();
}

void Laboratory::SetImaging(const experiment::ImagingState& imaging) {
    model_.SetImaging(imaging);
    Update();
}

void Laboratory::ClearFrame() {
    frame_.Erase();
    frame_.Show();
    Update();
}

void Laboratory::ResetReflectionColors() {
    engine_.ResetReflectionColors();
    dataSet_.Begin();
    Update();
}

void Laboratory::NewDataSet() {
    dataSet_.Begin();
    Update();
}

// Changes only the flag in the model's definition and bypasses Define, so the lattice, its
// structure and the data set are kept.
void Laboratory::SetCrystalHidden(bool hidden) {
    experiment::CrystalDefinition definition = model_.Definition();
    definition.hidden = hidden;
    model_.SetDefinition(definition);
    Update();
}

} // namespace lab
