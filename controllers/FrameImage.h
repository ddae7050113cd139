#pragma once

#include "experiment/ExperimentFile.h"
#include "lab/Laboratory.h"
#include "toolkit/ControlModels.h"
#include "toolkit/LimitedControls.h"
#include "toolkit/Services.h"

namespace controllers {

// The frame window: shown or hidden, and the size of its client area.
class FrameWindowModel : public toolkit::WindowModel {
public:
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    void SetClientSize(int width, int height);

private:
    int width_ = diffraction::DetectorFrame::StartSize, height_ = diffraction::DetectorFrame::StartSize;
};

// The frame controls of the detector group ("Show Frames", the frame colour,
// the frame size, "Clear Frame") and the frame window that shows the frame.
class FrameImage {
public:
    FrameImage(lab::Laboratory& lab, toolkit::Services& services);
    FrameImage(const FrameImage&) = delete;
    FrameImage& operator=(const FrameImage&) = delete;

    toolkit::CheckBoxModel showFrames{false};
    toolkit::SwatchModel frameColour{diffraction::DetectorFrame::StartColour};
    toolkit::TextModel frameColourLabel{"Background Color"};
    toolkit::TextModel frameSizeLabel{"Scale"};
    // Hundreds of pixels.
    toolkit::SliderModel frameSizeSlider = toolkit::SliderFor(experiment::sliders::FrameSize, 6, 1);
    toolkit::ButtonModel clearFrameButton{"Clear Frame"};
    FrameWindowModel window;

    const diffraction::DetectorFrame& Frame() const { return frame_; }
    // Erases the used square to the frame's colour and shows the erased frame.
    void ClearFrame();
    // Asks for a colour and erases the frame to it in the next pass.
    void ChooseFrameColour();
    // Erases the frame to `colour` in a pass.
    void SetFrameColour(foundation::Rgb colour);
    // The frame's size step (3 … 6: hundreds of pixels), and a pass.
    void SetFrameSize(int step) { frameSizeSlider.SetPosition(step); }
    // The user closed the frame window.
    void OnWindowClosed();

private:
    void OnShowFramesClicked();
    // The controls and the window show the frame's size and colour.
    void ShowFrame();

    const diffraction::DetectorFrame& frame_;
    lab::Laboratory& lab_;
    toolkit::Services& services_;
};

} // namespace controllers
