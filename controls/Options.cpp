#include "controls/Options.h"

namespace controls {
namespace {
// Crystal scale along its own axes and direct-beam radius, in scene units, at
// "Realistic Beam"; without it both are five times larger so they stay visible.
constexpr scene::Vec3f RealisticCrystal{0.0225f, 0.03f, 0.045f};
constexpr float RealisticBeamRadius = 0.025f;
constexpr float EnlargedFactor = 5.0f;
constexpr float ElongationFactor = 2.5f; // along the crystal's z alone
} // namespace

TOptions::TOptions(core::TSimulationState& state, scene::Instrument& instrument, core::MainControls& controls,
                   core::DiffractionEngine& engine, platform::Services& services)
    : state_(state), in_(instrument), controls_(controls), engine_(engine), services_(services) {
    cb_Realistic.OnClick([this] { cb_RealisticClick(); });
    cb_Elongated.OnClick([this] { cb_ElongatedClick(); });
    cb_DetectedRef.OnClick([this] { cb_DetectedRefClick(); });
    se1.OnChange([this] { se1Change(); });
    Panel2.OnClick([this] { Panel2Click(); });
    SlideBar1.OnChange([this] { SlideBar1Change(); });
    SlideBar1.SetHint("Animation Speed");
    Button1.OnClick([this] { Button1Click(); });
}

void TOptions::ApplySizes() {
    const float size = cb_Realistic.Checked() ? 1.0f : EnlargedFactor;
    const float elongation = cb_Elongated.Checked() ? ElongationFactor : 1.0f;
    in_.Crystal->SetScale(
        {RealisticCrystal.x * size, RealisticCrystal.y * size, RealisticCrystal.z * size * elongation});
    scene::ShapeParams& beam = in_.Beam->EditShape();
    beam.TopRadius = RealisticBeamRadius * size;
    beam.BottomRadius = RealisticBeamRadius * size;
}

void TOptions::cb_RealisticClick() {
    ApplySizes();
}

void TOptions::cb_ElongatedClick() {
    ApplySizes();
}

void TOptions::cb_DetectedRefClick() {
    state_.OnlyDetectedReflections = cb_DetectedRef.Checked();
    engine_.UpdateReflections();
}

void TOptions::se1Change() {
    // While the text shows no number (the user is still typing) the sensitivity stays.
    double value = 0;
    if (platform::ParseNumber(se1.Text(), value)) state_.MouseSensitivity = value;
}

void TOptions::Panel2Click() {
    if (!ColorDialog1.Execute(services_.Colours)) return;
    const std::uint32_t colour = ColorDialog1.Colour();
    Panel2.SetColour(colour);
    controls_.GLSceneViewer1.SetBackground(colour);
    controls_.GLSceneViewer2.SetBackground(colour);
}

void TOptions::SlideBar1Change() {
    const int p = SlideBar1.Position();
    controls_.Timer1.SetInterval((20 - p) * (20 - p));
}

void TOptions::Button1Click() {
    engine_.ResetReflectionColors();
}

} // namespace controls
