/*
 * Wires the controls of the options dialog to the scene, the laboratory and the model. The size
 * boxes rescale the crystal and the beam in the scene directly, while the imaging fields and the
 * detected-only box pass their values to the laboratory. When the model reports a change of those
 * parts, the same controls are set from it, so a value set elsewhere shows here too. The handlers
 * hold `this` and references to the fields, so the object must stay in place while they can run.
 */
#include "controllers/DisplayOptions.h"

namespace controllers {
namespace {
// Crystal scale along its own axes and direct-beam radius, in scene units, at
// "Realistic Beam"; without it both are five times larger so they stay visible.
constexpr scene::Vec3f RealisticCrystal = experiment::head::CrystalScale;
constexpr float RealisticBeamRadius = 0.025f;
constexpr float EnlargedFactor = 5.0f;
constexpr float ElongationFactor = 2.5f; // along the crystal's z alone
} // namespace

// Neither the sizes nor the background colour are applied here; they reach the scene and the views
// on a click.
DisplayOptions::DisplayOptions(experiment::ExperimentModel& model, scene::Instrument& instrument,
                               lab::Laboratory& lab, toolkit::ViewModel& mainView,
                               toolkit::ViewModel& centringView, toolkit::Services& services)
    : model_(model), in_(instrument), lab_(lab), mainView_(mainView), centringView_(centringView),
      services_(services) {
    realisticBeam.OnClick([this] { ApplySizes(); });
    elongatedCrystal.OnClick([this] { ApplySizes(); });
    onlyDetectedReflections.OnClick([this] { lab_.SetOnlyDetected(onlyDetectedReflections.Checked()); });
    backgroundColour.OnClick([this] { ChooseBackgroundColour(); });
    animationSpeed.SetHint("Animation Speed");
    mosaicSpreadField.SetHint("How far the crystal's blocks are tilted from one another (degrees, full width "
                              "at half maximum): the turn over which a spot of the detector images lasts");
    exposureTimeField.SetHint("Seconds each frame of the detector images is exposed");
    BindImagingField(mosaicSpreadField, &experiment::ImagingState::mosaicSpread, "degrees");
    BindImagingField(exposureTimeField, &experiment::ImagingState::exposureTime, "seconds");
    model_.Changed().Connect([this](unsigned parts) {
        if (parts & experiment::changed::Display)
            onlyDetectedReflections.ShowChecked(model_.Display().onlyDetected);
    });
}

// The pointer to member lets one function serve both fields. `message` is built once, from the
// field's range at the time of binding.
void DisplayOptions::BindImagingField(toolkit::NumericEditModel& field,
                                      double experiment::ImagingState::*member, const char* unit) {
    field.SetValue(model_.Imaging().*member);
    field.OnInvalidEntry([this, &field, member, message = toolkit::RangeMessage(field, unit)] {
        services_.Messages.Show(toolkit::MessageKind::Warning, "Invalid Input!", message);
        field.SetValue(model_.Imaging().*member);
    });
    field.OnExit([this, &field, member] {
        const double value = field.Value();
        if (!field.InRange(value)) return;
        // Starts from the model's present state because SetImaging takes the whole struct; the
        // other members keep their values.
        experiment::ImagingState imaging = model_.Imaging();
        imaging.*member = value;
        lab_.SetImaging(imaging);
    });
    // An experiment read from a file brings its own values.
    model_.Changed().Connect([this, &field, member](unsigned parts) {
        if (parts & experiment::changed::Imaging) field.SetValue(model_.Imaging().*member);
    });
}

// Works from the constants, not from the present scale, so repeated clicks do not accumulate. With
// the realistic box off and the elongated one on, z grows 5 × 2.5 = 12.5 times and the beam's
// radius is 0.025 × 5 = 0.125.
void DisplayOptions::ApplySizes() {
    const float size = realisticBeam.Checked() ? 1.0f : EnlargedFactor;
    const float elongation = elongatedCrystal.Checked() ? ElongationFactor : 1.0f;
    in_.crystal->SetScale(
        {RealisticCrystal.x * size, RealisticCrystal.y * size, RealisticCrystal.z * size * elongation});
    scene::ShapeParams& beam = in_.beam->EditShape();
    beam.TopRadius = RealisticBeamRadius * size;
    beam.BottomRadius = RealisticBeamRadius * size;
}

std::optional<double> DisplayOptions::Sensitivity() const {
    double value = 0;
    if (!foundation::ParseNumber(mouseSensitivity.Text(), value)) return std::nullopt;
    return value;
}

void DisplayOptions::ChooseBackgroundColour() {
    const std::optional<foundation::Rgb> colour = services_.Colours.PickColour(backgroundColour.Colour());
    // Without a picked colour the swatch and both views stay as they were.
    if (!colour) return;
    backgroundColour.SetColour(*colour);
    mainView_.SetBackground(*colour);
    centringView_.SetBackground(*colour);
}

} // namespace controllers
