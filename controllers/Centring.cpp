/*
 * Connects the centring controls to the camera, its lamp and the laboratory. Head translations
 * travel in a loop: a slider change sends all three positions to the laboratory, and a crystal
 * change in the model brings the sliders back in line with it. The presets and bumps go straight
 * to the laboratory, while Cheat works through the sliders themselves. The handlers capture this
 * object and its references, which therefore have to outlive the signals' use of them.
 */
#include "controllers/Centring.h"

#include <cmath>
#include <string>

namespace controllers {
namespace {
constexpr double UnitsPerSliderStep = experiment::head::UnitsPerTranslationStep;
constexpr double MicronsPerUnit = 10000.0;
constexpr int BumpRepeats = 1000;
constexpr int BumpProgressEvery = 25; // passes between repaints of the progress caption

// Gives the slider position that cancels an offset, hence the minus sign. A step is 10 microns or
// 0.001 scene unit, so an offset of 0.0123 becomes 12.3 steps and returns -12. The factor 1000 has
// to agree with UnitsPerSliderStep.
int SliderToCentre(double offset) {
    return -static_cast<int>(std::nearbyint(offset * 1000.0));
}
} // namespace

Centring::Centring(experiment::ExperimentModel& model, scene::Instrument& instrument, lab::Laboratory& lab,
                   toolkit::ViewModel& centringView, toolkit::Services& services)
    : model_(model), in_(instrument), lab_(lab), centringView_(centringView), services_(services) {
    cameraZoom.SetHint("Change camera zoom");
    lampIntensity.SetHint("Change lamp intensity");
    for (toolkit::SliderModel* slider : {&headX, &headY, &headZ}) {
        slider->SetHint("Move the goniometer head");
        slider->OnChange([this] { MoveHead(); });
    }
    cameraZoom.OnChange(
        [this] { in_.centringCamera->EditCamera().SceneScale = static_cast<float>(cameraZoom.Position()); });
    illuminateCrystal.OnClick([this] { in_.cameraLamp->EditLight().Shining = illuminateCrystal.Checked(); });
    lampIntensity.OnChange([this] {
        // Maps the slider's 0 to 100 onto an attenuation of 0.5 down to 0: position 50 gives 0.25,
        // and the full position leaves the light undiminished by this linear term.
        in_.cameraLamp->EditLight().LinearAttenuation =
            0.5f - static_cast<float>(lampIntensity.Position()) / 200.0f;
    });
    showCamera.OnClick([this] {
        in_.cameraLens->SetVisible(showCamera.Checked());
        centringView_.SetVisible(showCamera.Checked());
    });
    presetA.OnClick([this] { ApplyPreset(-30, 180, 0, 0); });
    presetB.OnClick([this] { ApplyPreset(-30, -90, 90, 90); });
    presetC.OnClick([this] { ApplyPreset(150, 180, 0, 0); });
    presetD.OnClick([this] { ApplyPreset(150, -90, 90, 90); });
    cheatButton.OnClick([this] { Cheat(); });
    bumpButton.OnClick([this] { Bump(); });
    bump1000Button.OnClick([this] { Bump1000(); });
    model_.Changed().Connect([this](unsigned parts) {
        if (parts & experiment::changed::Crystal) ShowHead();
    });
}

void Centring::ShowHead() {
    const std::array<int, 3>& steps = model_.Crystal().headSteps;
    headX.ShowPosition(steps[0]);
    headY.ShowPosition(steps[1]);
    headZ.ShowPosition(steps[2]);
}

void Centring::MoveHead() {
    lab_.SetHeadSteps({headX.Position(), headY.Position(), headZ.Position()});
}

// Pressing the same preset again flips φ by half a turn. Preset A from φ = 37° goes to 0°, the
// next press finds 0° and goes to 180°, and the one after returns to 0°. B and D alternate between
// 90° and -90° in the same way.
void Centring::ApplyPreset(int omega, int phiWhenAt, int phiAt, int phiOtherwise) {
    // φ as its slider shows it: on the nearest whole degree.
    const int phi =
        foundation::RoundToInt(model_.Angle(experiment::Circle::Phi)) == phiAt ? phiWhenAt : phiOtherwise;
    lab_.TurnCircle(experiment::Circle::Omega, omega);
    lab_.TurnCircle(experiment::Circle::Phi, phi);
}

void Centring::Cheat() {
    const crystmath::Vec3 offset = CrystalOffset();
    // The remaining error is the head's translation plus the crystal's offset, and it must be
    // taken before the sliders move below. With the slider at 20 steps (0.02) and an offset of
    // 0.03 the sum is 0.05, reported as 500 microns; a slider at -30 would give 0.
    const double ex = headX.Position() * UnitsPerSliderStep + offset.x;
    const double ey = headY.Position() * UnitsPerSliderStep + offset.y;
    const double ez = headZ.Position() * UnitsPerSliderStep + offset.z;
    headX.SetPosition(SliderToCentre(offset.x));
    headY.SetPosition(SliderToCentre(offset.y));
    headZ.SetPosition(SliderToCentre(offset.z));
    const auto microns = [](double e) {
        return std::to_string(std::lrint(static_cast<float>(e * MicronsPerUnit)));
    };
    services_.Messages.Show(toolkit::MessageKind::Information, toolkit::ApplicationTitle,
                            "You were off by: dx = " + microns(ex) + ", dy = " + microns(ey) +
                                ", dz = " + microns(ez) + " microns");
}

void Centring::Bump() {
    lab_.BumpCrystal();
}

void Centring::Bump1000() {
    toolkit::ButtonModel& button = bump1000Button;
    // A copy, since the progress counts overwrite the button's caption during the loop.
    const std::string caption = button.Caption();
    button.SetEnabled(false);
    button.Refresh(true);
    for (int i = 1; i <= BumpRepeats; ++i) {
        Bump();
        // Repainting on every 25th pass gives 40 updates, from 25/1000 to 1000/1000, rather than
        // one for each bump.
        if (i % BumpProgressEvery == 0) {
            button.SetCaption(std::to_string(i) + "/" + std::to_string(BumpRepeats));
            button.Refresh(true);
        }
    }
    button.SetCaption(caption);
    button.SetEnabled(true);
    button.Refresh(true);
}

} // namespace controllers
