#include "controllers/FrameImage.h"

namespace controllers {

void FrameWindowModel::SetClientSize(int width, int height) {
    width_ = width;
    height_ = height;
    Refresh();
}

FrameImage::FrameImage(lab::Laboratory& lab, toolkit::Services& services)
    : frame_(lab.Frame()), lab_(lab), services_(services) {
    clearFrameButton.SetEnabled(false);
    frameColour.SetEnabled(false);
    frameColourLabel.SetEnabled(false);
    frameSizeLabel.SetEnabled(false);
    frameSizeSlider.SetEnabled(false);
    frameSizeSlider.SetHint("Change the frame size");

    showFrames.OnClick([this] { OnShowFramesClicked(); });
    clearFrameButton.OnClick([this] { ClearFrame(); });
    frameColour.OnClick([this] { ChooseFrameColour(); });
    frameSizeSlider.OnChange([this] { lab_.SetFrameSize(frameSizeSlider.Position()); });
    lab_.Updated().Connect([this] { ShowFrame(); });
    // The window must show the bitmap at once whenever it changed.
    lab_.Frame().Shown().Connect([this] { window.Refresh(true); });
}

void FrameImage::ClearFrame() {
    lab_.ClearFrame();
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
    lab_.SetFrameColour(colour);
}

void FrameImage::ShowFrame() {
    // Every pass updates the laboratory; only a change of the frame's settings shows here.
    if (frameColour.Colour() != frame_.Colour()) frameColour.SetColour(frame_.Colour());
    frameSizeSlider.ShowPosition(frame_.Size() / 100);
    // The client area shows exactly the used square of the bitmap.
    if (window.ClientWidth() != frame_.Size() || window.ClientHeight() != frame_.Size())
        window.SetClientSize(frame_.Size(), frame_.Size());
}

void FrameImage::OnWindowClosed() {
    // Unchecking hides the window through the check box's own handling.
    showFrames.SetChecked(false);
}

} // namespace controllers
