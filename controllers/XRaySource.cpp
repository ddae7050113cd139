#include "controllers/XRaySource.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace controllers {
namespace {
// Characteristic wavelengths (ångström) of the anodes, in the order of the anode box.
constexpr std::array<double, 6> AnodeWavelengths = {0.5608, 0.7107, 1.5418, 1.7902, 1.9373, 2.2909};
} // namespace

XRaySource::XRaySource(experiment::ExperimentModel& model, scene::Instrument& instrument,
                       lab::Laboratory& lab, toolkit::ViewModel& mainView, toolkit::Services& services)
    : model_(model), in_(instrument), lab_(lab), mainView_(mainView), services_(services) {
    wavelengthField.SetReadOnly(true);
    wavelengthSlider.SetHint("Change the X-ray wavelength");
    ewaldScaleSlider.SetEnabled(false);
    ewaldScaleSlider.SetHint("Ewald Sphere scale");
    ewaldOpacitySlider.SetEnabled(false);
    ewaldOpacitySlider.SetHint("Ewald Sphere transparency");

    anodeBox.OnChange([this] { OnAnodeChosen(); });
    wavelengthSlider.OnChange([this] { OnWavelengthSlider(); });
    ewaldScaleSlider.OnChange([this] { UpdateEwaldGeometry(); });
    ewaldOpacitySlider.OnChange([this] { OnOpacityChanged(); });
    sphereColour.OnClick([this] { ChooseSphereColour(); });
    sphereShown.OnClick([this] { OnSphereShownClicked(); });
    sourceShown.OnClick([this] { in_.xRaySource->SetVisible(sourceShown.Checked()); });
    StoreWavelength(anodeBox.Text());
}

void XRaySource::StoreWavelength(const std::string& anode) {
    model_.SetSource({anode, wavelengthField.Value()});
}

void XRaySource::SetWavelength(double wavelength) {
    wavelengthSlider.SetPosition(experiment::WavelengthSliderPosition(wavelength));
}

void XRaySource::SetEwaldScale(float scale) {
    ewaldScaleSlider.SetPosition(experiment::EwaldScaleSliderPosition(scale));
}

void XRaySource::UpdateEwaldGeometry() {
    experiment::DisplayState display = model_.Display();
    display.ewaldScale = experiment::EwaldScaleAt(ewaldScaleSlider.Position());
    model_.SetDisplay(display);
}

bool XRaySource::ChooseAnode(const std::string& name) {
    const auto& items = anodeBox.Items();
    const auto it = std::find(items.begin(), items.end(), name);
    if (it == items.end()) return false;
    anodeBox.Select(static_cast<int>(it - items.begin()));
    return true;
}

void XRaySource::ShowSource(const experiment::SourceState& source, float ewaldScale) {
    const auto& items = anodeBox.Items();
    const auto anode = std::find(items.begin(), items.end(), source.anode);
    anodeBox.ShowSelection(anode == items.end() ? -1 : static_cast<int>(anode - items.begin()), source.anode);
    anodeBox.SetColour(anode == items.end() ? foundation::colours::Grey : foundation::colours::White);
    wavelengthField.SetValue(source.wavelength);
    wavelengthSlider.ShowPosition(experiment::WavelengthSliderPosition(source.wavelength));
    model_.SetSource(source);
    ewaldScaleSlider.ShowPosition(experiment::EwaldScaleSliderPosition(ewaldScale));
    experiment::DisplayState display = model_.Display();
    display.ewaldScale = ewaldScale;
    model_.SetDisplay(display);
}

void XRaySource::OnAnodeChosen() {
    const int index = anodeBox.ItemIndex();
    if (index >= 0 && index < static_cast<int>(AnodeWavelengths.size()))
        wavelengthField.SetValue(AnodeWavelengths[static_cast<std::size_t>(index)]);
    // The slider's own handling applies the geometry and runs the pass; with the
    // wavelength just read back from the display there is nothing left to redo.
    wavelengthSlider.SetPosition(experiment::WavelengthSliderPosition(wavelengthField.Value()));
    StoreWavelength(anodeBox.Text());
    anodeBox.SetColour(foundation::colours::White);
    mainView_.RequestFocus();
}

void XRaySource::OnWavelengthSlider() {
    wavelengthField.SetValue(experiment::WavelengthAt(wavelengthSlider.Position()));
    StoreWavelength("");
    UpdateEwaldGeometry();
    lab_.Pass();
    anodeBox.SetColour(foundation::colours::Grey);
}

void XRaySource::OnOpacityChanged() {
    in_.ewaldSphere->EditMaterial().Front.Diffuse.a =
        static_cast<float>(ewaldOpacitySlider.Position() / 10.0);
}

void XRaySource::ChooseSphereColour() {
    const std::optional<foundation::Rgb> colour = services_.Colours.PickColour(sphereColour.Colour());
    if (!colour) return;
    sphereColour.SetColour(*colour);
    in_.ewaldSphere->EditMaterial().Front.Diffuse = scene::ToColor4f(*colour, 1.0f);
    OnOpacityChanged();
}

void XRaySource::OnSphereShownClicked() {
    const bool shown = sphereShown.Checked();
    in_.ewaldSphere->SetVisible(shown);
    ewaldScaleSlider.SetEnabled(shown);
    ewaldOpacitySlider.SetEnabled(shown);
}

} // namespace controllers
