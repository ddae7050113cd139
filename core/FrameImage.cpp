/*
 * Ties the frame controls to the frame bitmap and its window. The show, colour and size handlers
 * first update the shared state or the window model and then run a diffraction pass, because the
 * pass reads the frame's size and colour from that state.
 */
#include "core/FrameImage.h"

namespace core {

// The handlers capture this, so the object must stay in place for as long as the controls can
// fire.
FrameImage::FrameImage(TSimulationState& state, MainControls& controls, DiffractionEngine& engine,
                       platform::Services& services)
    : state_(state), controls_(controls), engine_(engine), services_(services) {
    controls_.cb_ShowFrames.OnClick([this] { cb_ShowFramesClick(); });
    controls_.ClearFrameButton.OnClick([this] { ClearFrame(); });
    controls_.Panel1.OnClick([this] { Panel1Click(); });
    controls_.TB_FrameSize.OnChange([this] { TB_FrameSizeChange(); });
}

// No pass runs here: the beams stay as they are, and spots return only with the next pass that
// draws them.
void FrameImage::ClearFrame() {
    state_.FrameBitmap.EraseSquare(state_.FrameSize, state_.FrameColor);
    controls_.Form2.CopyBitmap();
}

void FrameImage::cb_ShowFramesClick() {
    const bool show = controls_.cb_ShowFrames.Checked();
    if (show)
        controls_.Form2.Show();
    else
        controls_.Form2.Hide();
    controls_.Label9.SetEnabled(show);
    controls_.Label10.SetEnabled(show);
    controls_.Panel1.SetEnabled(show);
    controls_.TB_FrameSize.SetEnabled(show);
    controls_.ClearFrameButton.SetEnabled(show);
    // The pass runs on hiding too, so the bitmap is kept up to date while out of sight.
    engine_.UpdateReflections();
}

void FrameImage::Panel1Click() {
    // A cancelled dialog changes nothing and costs no pass.
    if (!controls_.ColorDialog1.Execute(services_.Colours)) return;
    const std::uint32_t colour = controls_.ColorDialog1.Colour();
    controls_.Panel1.SetColour(colour);
    state_.FrameColor = colour;
    // With cb_ShutterOpen unticked the pass erases the square in the new colour; ticked, it only
    // adds spots over the existing background.
    engine_.UpdateReflections();
}

void FrameImage::TB_FrameSizeChange() {
    // Positions 3 to 6 give 300 to 600 pixels. Set before the client size, because the window
    // paints from FrameSize.
    state_.FrameSize = controls_.TB_FrameSize.Position() * 100;
    // The client area shows exactly the used square of the bitmap.
    controls_.Form2.SetClientWidth(state_.FrameSize);
    controls_.Form2.SetClientHeight(state_.FrameSize);
    engine_.UpdateReflections();
}

void FrameImage::FormClose() {
    // Unchecking runs cb_ShowFramesClick, which hides the window.
    controls_.cb_ShowFrames.SetChecked(false);
}

} // namespace core
