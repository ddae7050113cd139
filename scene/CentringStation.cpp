/*
 * Connects the centring controls to handlers that each read a control and write the result
 * straight into the instrument's scene. The three translation sliders place the rod at slider
 * travel plus the crystal's offset, so centring means finding the positions that cancel the
 * offset. The preset buttons set the omega and phi sliders and leave the turning of the circles to
 * the handlers attached to those sliders. Bumping gives the crystal a random attitude, then has
 * the engine realign the lattice and run a pass, in that order.
 */
#include "scene/CentringStation.h"

#include <cmath>
#include <string>

namespace scene {
namespace {
constexpr double UnitsPerSliderStep = 0.001; // scene units (10 microns)
constexpr double MicronsPerUnit = 10000.0;
constexpr double RodHeight = 8.5; // nominal height of the rod on the phi head
constexpr int BumpRepeats = 1000;
constexpr int BumpProgressEvery = 25; // passes between repaints of the progress caption

// Finds the slider position that cancels an offset: 0.25 gives -250, and -250 steps of 0.001 bring
// the sum back to 0. Rounding to a whole step leaves at most half a step, 5 microns. The factor
// 1000 is the inverse of UnitsPerSliderStep, so the two must change together.
int SliderToCentre(double offset) {
    return -static_cast<int>(std::nearbyint(offset * 1000.0));
}
} // namespace

// The handlers capture `this`, so the station must stay alive, at the same address, for as long as
// the controls can call them. The arguments are held by reference and not owned.
CentringStation::CentringStation(core::TSimulationState& state, Instrument& instrument,
                                 core::MainControls& controls, core::DiffractionEngine& engine,
                                 core::RandomSource& random, platform::Services& services)
    : state_(state), in_(instrument), controls_(controls), engine_(engine), random_(random),
      services_(services) {
    controls_.CameraZoom.OnChange([this] { CameraZoomChange(); });
    controls_.cb_Illuminate.OnClick([this] { cb_IlluminateClick(); });
    controls_.LightIntensity.OnChange([this] { LightIntensityChange(); });
    controls_.CheckBox2.OnClick([this] { CheckBox2Click(); });
    controls_.SB_GonioX.OnChange([this] { SB_GonioXChange(); });
    controls_.SB_GonioY.OnChange([this] { SB_GonioYChange(); });
    controls_.SB_GonioZ.OnChange([this] { SB_GonioZChange(); });
    controls_.A_Button.OnClick([this] { A_ButtonClick(); });
    controls_.B_Button.OnClick([this] { B_ButtonClick(); });
    controls_.C_Button.OnClick([this] { C_ButtonClick(); });
    controls_.D_Button.OnClick([this] { D_ButtonClick(); });
    controls_.CheatButton.OnClick([this] { Button3Click(); });
    controls_.BumpButton.OnClick([this] { Button11Click(); });
    controls_.Bump1000Button.OnClick([this] { Button4Click(); });
}

void CentringStation::CameraZoomChange() {
    in_.GLCamera2->EditCamera().SceneScale = static_cast<float>(controls_.CameraZoom.Position());
}

void CentringStation::cb_IlluminateClick() {
    in_.CameraLamp->EditLight().Shining = controls_.cb_Illuminate.Checked();
}

void CentringStation::LightIntensityChange() {
    in_.CameraLamp->EditLight().LinearAttenuation =
        0.5f - static_cast<float>(controls_.LightIntensity.Position()) / 200.0f;
}

void CentringStation::CheckBox2Click() {
    const bool shown = controls_.CheckBox2.Checked();
    in_.CameraLens->SetVisible(shown);
    controls_.GLSceneViewer2.SetVisible(shown);
}

void CentringStation::SB_GonioXChange() {
    in_.Brass_Rod->SetPositionX(
        static_cast<float>(controls_.SB_GonioX.Position() * UnitsPerSliderStep + state_.CrystalOffset.x));
}

// The slider's y is the scene's z, and the slider's z the scene's y. Button3Click pairs sliders
// and offsets by the slider's names, so this swap stays within the two handlers.
void CentringStation::SB_GonioYChange() {
    in_.Brass_Rod->SetPositionZ(
        static_cast<float>(controls_.SB_GonioY.Position() * UnitsPerSliderStep + state_.CrystalOffset.y));
}

// This is the scene's vertical direction, so the rod's nominal height is added: a slider that
// cancels the offset leaves the rod at 8.5, not at 0.
void CentringStation::SB_GonioZChange() {
    in_.Brass_Rod->SetPositionY(static_cast<float>(controls_.SB_GonioZ.Position() * UnitsPerSliderStep +
                                                   state_.CrystalOffset.z + RodHeight));
}

// Phi is read before either slider moves, because the choice depends on where it stood. Pressing
// the same button again therefore alternates between two views: A takes phi from 0 to 180, and
// from 180, or anywhere else, back to 0.
void CentringStation::Preset(int omega, int phiWhenAt, int phiAt, int phiOtherwise) {
    const int phi = controls_.TB_Phi.Position() == phiAt ? phiWhenAt : phiOtherwise;
    controls_.TB_Omega.SetPosition(omega);
    controls_.TB_Phi.SetPosition(phi);
}

void CentringStation::A_ButtonClick() {
    Preset(-30, 180, 0, 0);
}
void CentringStation::B_ButtonClick() {
    Preset(-30, -90, 90, 90);
}
void CentringStation::C_ButtonClick() {
    Preset(150, 180, 0, 0);
}
void CentringStation::D_ButtonClick() {
    Preset(150, -90, 90, 90);
}

void CentringStation::Button3Click() {
    // The errors must be taken before the sliders move, or they would show just the rounding left
    // over. With an offset of 0.25 and the slider at 100, ex is 0.35, reported as 3500 microns,
    // and the slider then goes to -250.
    const crystmath::TVec3& offset = state_.CrystalOffset;
    const double ex = controls_.SB_GonioX.Position() * UnitsPerSliderStep + offset.x;
    const double ey = controls_.SB_GonioY.Position() * UnitsPerSliderStep + offset.y;
    const double ez = controls_.SB_GonioZ.Position() * UnitsPerSliderStep + offset.z;
    controls_.SB_GonioX.SetPosition(SliderToCentre(offset.x));
    controls_.SB_GonioY.SetPosition(SliderToCentre(offset.y));
    controls_.SB_GonioZ.SetPosition(SliderToCentre(offset.z));
    const auto microns = [](double e) {
        return std::to_string(std::lrint(static_cast<float>(e * MicronsPerUnit)));
    };
    services_.Messages.Show(platform::MessageKind::Information, platform::ApplicationTitle,
                            "You were off by: dx = " + microns(ex) + ", dy = " + microns(ey) +
                                ", dz = " + microns(ez) + " microns");
}

// The angles are drawn in the order pitch, roll, turn; another order would give different
// attitudes for the same random sequence. The lattice is aligned before the pass so that the
// reflections belong to the new attitude.
void CentringStation::Bump() {
    SceneNode& crystal = *in_.Crystal;
    crystal.SetPitchAngle(static_cast<float>(random_.Next(180)));
    crystal.SetRollAngle(static_cast<float>(random_.Next(180)));
    crystal.SetTurnAngle(static_cast<float>(random_.Next(180)));
    engine_.AlignLatticeToCrystal();
    engine_.UpdateReflections();
}

void CentringStation::Button11Click() {
    Bump();
}

void CentringStation::Button4Click() {
    platform::ButtonModel& button = controls_.Bump1000Button;
    // The caption is kept because the progress text overwrites it. The loop does not return until
    // all 1000 bumps are done, so the button is disabled and repainted explicitly; with an update
    // every 25 passes the caption changes 40 times, from 25/1000 to 1000/1000.
    const std::string caption = button.Caption();
    button.SetEnabled(false);
    button.Refresh(true);
    for (int i = 1; i <= BumpRepeats; ++i) {
        Bump();
        if (i % BumpProgressEvery == 0) {
            button.SetCaption(std::to_string(i) + "/" + std::to_string(BumpRepeats));
            button.Refresh(true);
        }
    }
    button.SetCaption(caption);
    button.SetEnabled(true);
    button.Refresh(true);
}

} // namespace scene
