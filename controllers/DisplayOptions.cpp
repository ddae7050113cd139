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
    mosaicSpreadField.SetValue(model_.Imaging().mosaicSpread);
    mosaicSpreadField.OnInvalidEntry([this] {
        services_.Messages.Show(toolkit::MessageKind::Warning, "Invalid Input!",
                                "Enter a value from 0 to 5 degrees.");
        mosaicSpreadField.SetValue(model_.Imaging().mosaicSpread);
    });
    mosaicSpreadField.OnExit([this] { OnMosaicSpreadLeft(); });
    // An experiment read from a file brings its own spread.
    model_.Changed().Connect([this](unsigned parts) {
        if (parts & experiment::changed::Imaging) mosaicSpreadField.SetValue(model_.Imaging().mosaicSpread);
        if (parts & experiment::changed::Display)
            onlyDetectedReflections.ShowChecked(model_.Display().onlyDetected);
    });
}

void DisplayOptions::ApplySizes() {
    const float size = realisticBeam.Checked() ? 1.0f : EnlargedFactor;
    const float elongation = elongatedCrystal.Checked() ? ElongationFactor : 1.0f;
    in_.crystal->SetScale(
        {RealisticCrystal.x * size, RealisticCrystal.y * size, RealisticCrystal.z * size * elongation});
    scene::ShapeParams& beam = in_.beam->EditShape();
    beam.TopRadius = RealisticBeamRadius * size;
    beam.BottomRadius = RealisticBeamRadius * size;
}

void DisplayOptions::OnMosaicSpreadLeft() {
    const double spread = mosaicSpreadField.Value();
    if (!mosaicSpreadField.InRange(spread)) return;
    experiment::ImagingState imaging = model_.Imaging();
    imaging.mosaicSpread = spread;
    lab_.SetImaging(imaging);
}

std::optional<double> DisplayOptions::Sensitivity() const {
    double value = 0;
    if (!foundation::ParseNumber(mouseSensitivity.Text(), value)) return std::nullopt;
    return value;
}

void DisplayOptions::ChooseBackgroundColour() {
    const std::optional<foundation::Rgb> colour = services_.Colours.PickColour(backgroundColour.Colour());
    if (!colour) return;
    backgroundColour.SetColour(*colour);
    mainView_.SetBackground(*colour);
    centringView_.SetBackground(*colour);
}

} // namespace controllers
