/*
 * Connects the source and Ewald sphere controls to the laboratory, the model and the scene.
 * Changes of wavelength, anode and common scale go to lab_, while colour, opacity and visibility
 * are written straight to the scene nodes. The way back is the model's change signal, which moves
 * the controls to what the model now holds. The public setters work through the controls, so a
 * call from code takes the same path as the user's hand.
 */
#include "controllers/XRaySource.h"

#include "experiment/Anodes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace controllers {
XRaySource::XRaySource(experiment::ExperimentModel& model, scene::Instrument& instrument,
                       lab::Laboratory& lab, toolkit::ViewModel& mainView, toolkit::Services& services)
    : model_(model), in_(instrument), lab_(lab), mainView_(mainView), services_(services) {
    wavelengthField.SetReadOnly(true);
    wavelengthSlider.SetHint("Change the X-ray wavelength");
    // The scale and opacity sliders start disabled because sphereShown starts unchecked;
    // OnSphereShownClicked then switches both together with the sphere.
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
    model_.Changed().Connect([this](unsigned parts) {
        // `parts` is a bit mask, so one signal may report the source and the display together, and
        // each bit is tested on its own.
        if (parts & experiment::changed::Source) ShowSource();
        if (parts & experiment::changed::Display)
            ewaldScaleSlider.ShowPosition(experiment::EwaldScaleSliderPosition(model_.Display().ewaldScale));
    });
}

void XRaySource::ShowSource() {
    const experiment::SourceState& source = model_.Source();
    wavelengthField.SetValue(source.wavelength);
    wavelengthSlider.ShowPosition(experiment::WavelengthSliderPosition(source.wavelength));
    // The box names the source's anode. A wavelength set by hand names none: the box is
    // greyed, and keeps the anode last picked when the slider set it.
    const auto& items = anodeBox.Items();
    const auto anode = std::find(items.begin(), items.end(), source.anode);
    // With "Cu" the search stops at index 2; a name the box lacks gives index -1, with the name
    // itself passed as the text.
    if (!slidingWavelength_)
        anodeBox.ShowSelection(anode == items.end() ? -1 : static_cast<int>(anode - items.begin()),
                               source.anode);
    anodeBox.SetColour(anode == items.end() ? foundation::colours::Grey : foundation::colours::White);
}

void XRaySource::SetWavelength(double wavelength) {
    wavelengthSlider.SetPosition(experiment::WavelengthSliderPosition(wavelength));
}

void XRaySource::SetEwaldScale(float scale) {
    ewaldScaleSlider.SetPosition(experiment::EwaldScaleSliderPosition(scale));
}

void XRaySource::UpdateEwaldGeometry() {
    lab_.SetEwaldScale(experiment::EwaldScaleAt(ewaldScaleSlider.Position()));
}

bool XRaySource::ChooseAnode(const std::string& name) {
    const auto& items = anodeBox.Items();
    // The match is exact, case included: "cu" returns false and leaves the selection alone.
    const auto it = std::find(items.begin(), items.end(), name);
    if (it == items.end()) return false;
    anodeBox.Select(static_cast<int>(it - items.begin()));
    return true;
}

void XRaySource::OnAnodeChosen() {
    if (lab_.ChooseAnode(anodeBox.Text())) mainView_.RequestFocus();
}

void XRaySource::OnWavelengthSlider() {
    // The flag must be up before SetSource, so that a ShowSource run from within that call leaves
    // the box's selection alone. The empty name passed as anode matches no entry, which is what
    // greys the box.
    slidingWavelength_ = true;
    lab_.SetSource({"", experiment::WavelengthAt(wavelengthSlider.Position())});
    slidingWavelength_ = false;
}

void XRaySource::OnOpacityChanged() {
    in_.ewaldSphere->EditMaterial().Front.Diffuse.a =
        static_cast<float>(ewaldOpacitySlider.Position() / 10.0);
}

void XRaySource::ChooseSphereColour() {
    const std::optional<foundation::Rgb> colour = services_.Colours.PickColour(sphereColour.Colour());
    if (!colour) return;
    sphereColour.SetColour(*colour);
    // This overwrites all four components and sets alpha to 1, so OnOpacityChanged has to follow
    // to bring back the slider's opacity, for example 0.5 at position 5.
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
