#include "cli/CliSession.h"

#include <algorithm>

namespace cli {

void CliMessages::Show(platform::MessageKind, const std::string&, const std::string& text) {
    if (!text_) text_ = text;
}

std::optional<std::string> CliMessages::Take() {
    std::optional<std::string> text;
    text.swap(text_);
    return text;
}

std::optional<std::uint32_t> CliColours::PickColour(std::uint32_t) {
    std::optional<std::uint32_t> answer;
    answer.swap(answer_);
    return answer;
}

CliSession::CliSession(std::optional<std::uint64_t> seed) : sim_(services_, settings_, seed) {}

void CliSession::ThrowIfRefused(const std::string& option) {
    if (const auto message = messages_.Take()) throw UsageError(option + ": " + *message);
}

void CliSession::SetSlider(platform::SlideBarModel& slider, const Action& action) {
    slider.SetPosition(ReadInteger(action.option, action.value, slider.Min(), slider.Max()));
}

void CliSession::TypeAndLeave(platform::NumericEditModel& field, const Action& action,
                              const std::string& text) {
    ReadNumber(action.option, text);
    field.SetText(text);
    field.Leave();
    ThrowIfRefused(action.option);
}

void CliSession::RunSweep(const Action& action) {
    const std::vector<std::string> v = SplitList(action.option, action.value, 7);
    const bool omega = ReadSwitch(action.option, v[0], "omega", "phi");
    controls::TStrategy& sweep = sim_.Strategy;
    platform::NumericEditModel* fields[] = {&sweep.E_2T,       &sweep.E_Omega,     &sweep.E_Phi,
                                            &sweep.E_Detector, &sweep.E_NumFrames, &sweep.E_StepSize};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        ReadNumber(action.option, v[i + 1]);
        fields[i]->SetText(v[i + 1]);
    }
    sweep.SelectScan(omega);
    if (sweep.Sweeping()) sweep.ScanButton.Click(); // stop a sweep left running
    sweep.ScanButton.Click();
    ThrowIfRefused(action.option);
    while (sweep.Sweeping())
        sweep.Timer2Timer();
}

void CliSession::Apply(const Action& a) {
    core::MainControls& c = sim_.Controls;
    const std::string& o = a.option;
    if (o == "--cell") {
        const std::vector<std::string> v = SplitList(o, a.value, 6);
        lattice::TUnitCellForm& form = sim_.CellForm;
        platform::NumericEditModel* fields[] = {&form.ea,  &form.eb,  &form.ec,
                                                &form.eal, &form.ebe, &form.ega};
        for (std::size_t i = 0; i < 6; ++i)
            TypeAndLeave(*fields[i], a, v[i]);
    } else if (o == "--resolution") {
        TypeAndLeave(sim_.CellForm.e_ResLimit, a, a.value);
    } else if (o == "--generate") {
        sim_.CellForm.Button2.Click();
    } else if (o == "--anode") {
        const auto& items = c.ComboBox1.Items();
        const auto it = std::find(items.begin(), items.end(), a.value);
        if (it == items.end())
            throw UsageError(o + ": '" + a.value + "' is not one of Ag, Mo, Cu, Co, Fe, Cr");
        c.ComboBox1.Select(static_cast<int>(it - items.begin()));
    } else if (o == "--wavelength-slider") {
        SetSlider(c.SlideBar1, a);
    } else if (o == "--two-theta") {
        SetSlider(c.TB_2Theta, a);
    } else if (o == "--omega") {
        SetSlider(c.TB_Omega, a);
    } else if (o == "--phi") {
        SetSlider(c.TB_Phi, a);
    } else if (o == "--detector-slider") {
        SetSlider(c.TBDetector, a);
    } else if (o == "--shutter") {
        if (ReadSwitch(o, a.value, "open", "closed") != c.ShutterSwitch.On()) c.ShutterSwitch.Click();
    } else if (o == "--keep-open") {
        c.cb_ShutterOpen.SetChecked(ReadSwitch(o, a.value, "on", "off"));
    } else if (o == "--only-detected") {
        sim_.Options.cb_DetectedRef.SetChecked(ReadSwitch(o, a.value, "on", "off"));
    } else if (o == "--intensity") {
        SetSlider(c.sb_DiffStrength, a);
    } else if (o == "--frame-size") {
        SetSlider(c.TB_FrameSize, a);
    } else if (o == "--frame-colour") {
        colours_.Answer(ReadColour(o, a.value));
        sim_.Frame.Panel1Click();
    } else if (o == "--ewald-scale") {
        SetSlider(c.TBEwald, a);
    } else if (o == "--bump") {
        const int n = ReadInteger(o, a.value, 0, 1000000);
        for (int i = 0; i < n; ++i)
            c.BumpButton.Click();
    } else if (o == "--reset-colours") {
        sim_.Options.Button1.Click();
    } else if (o == "--sweep") {
        RunSweep(a);
    }
    ThrowIfRefused(o);
}

} // namespace cli
