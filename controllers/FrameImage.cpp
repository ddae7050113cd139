#include "controllers/FrameImage.h"

namespace controllers {

void FrameWindowModel::SetClientSize(int width, int height) {
    width_ = width;
    height_ = height;
    Refresh();
}

FrameImage::FrameImage(diffraction::DetectorFrame& frame, lab::Laboratory& lab, toolkit::Services& services)
    : frame_(frame), lab_(lab), services_(services) {
    clearFrameButton.SetEnabled(false);
    frameColour.SetEnabled(false);
    frameColourLabel.SetEnabled(false);
    frameSizeLabel.SetEnabled(false);
    frameSizeSlider.SetEnabled(false);
    frameSizeSlider.SetHint("Change the frame size");

    showFrames.OnClick([this] { OnShowFramesClicked(); });
    clearFrameButton.OnClick([this] { ClearFrame(); });
    frameColour.OnClick([this] { ChooseFrameColour(); });
    frameSizeSlider.OnChange([this] { OnFrameSizeChanged(); });
    // The window must show the bitmap at once whenever it changed.
    frame_.Shown().Connect([this] { window.Refresh(true); });
}

void FrameImage::ClearFrame() {
    frame_.Erase();
    frame_.Show();
}

void FrameImage::OnShowFramesClicked() {
    const bool show = showFrames.Checked();
    if (show)
        window.Show();
    else
        window.Hide();
    frameColourLabel.SetEnabled(show);
    frameSizeLabel.SetEnabled(show);
    frameColour.SetEnabled(show);
    frameSizeSlider.SetEnabled(show);
    clearFrameButton.SetEnabled(show);
    lab_.Pass();
}

void FrameImage::ChooseFrameColour() {
    const std::optional<foundation::Rgb> colour = services_.Colours.PickColour(frameColour.Colour());
    if (colour) SetFrameColour(*colour);
}

void FrameImage::SetFrameColour(foundation::Rgb colour) {
    frameColour.SetColour(colour);
    frame_.SetColour(colour);
    lab_.Pass();
}

experiment::FrameSettings FrameImage::Settings() const {
    return {frameSizeSlider.Position(), frame_.Colour()};
}

void FrameImage::ShowSettings(const experiment::FrameSettings& settings) {
    frameColour.SetColour(settings.colour);
    frame_.SetColour(settings.colour);
    frameSizeSlider.ShowPosition(settings.size);
    ApplyFrameSize();
}

void FrameImage::ApplyFrameSize() {
    frame_.SetSize(frameSizeSlider.Position() * 100);
    // The client area shows exactly the used square of the bitmap.
    window.SetClientSize(frame_.Size(), frame_.Size());
}

void FrameImage::OnFrameSizeChanged() {
    ApplyFrameSize();
    lab_.Pass();
}

void FrameImage::OnWindowClosed() {
    // Unchecking hides the window through the check box's own handling.
    showFrames.SetChecked(false);
}

} // namespace controllers
