#pragma once

#include "diffraction/FrameCanvas.h"
#include "diffraction/FrameSpot.h"
#include "foundation/Rgb.h"
#include "foundation/Signal.h"

#include <vector>

namespace diffraction {

// The accumulated detector frame image: the bitmap, the edge of its used
// top-left square and the colour it is erased to. Whoever shows the frame
// listens to Shown(), which fires whenever the bitmap must be shown again.
class DetectorFrame {
public:
    static constexpr foundation::Rgb StartColour{0xE12C11};
    static constexpr int StartSize = 600; // pixels

    DetectorFrame() = default;
    DetectorFrame(const DetectorFrame&) = delete;
    DetectorFrame& operator=(const DetectorFrame&) = delete;

    FrameCanvas& Canvas() { return canvas_; }
    const FrameCanvas& Canvas() const { return canvas_; }
    // The used square, as the frame window shows it.
    foundation::RgbImage UsedSquare() const { return canvas_.Image().TopLeft(size_, size_); }

    int Size() const { return size_; }
    void SetSize(int pixels) { size_ = pixels; }
    foundation::Rgb Colour() const { return colour_; }
    void SetColour(foundation::Rgb colour) { colour_ = colour; }

    // Fills the used square with the frame's colour; the spots in it are gone.
    void Erase();
    // Draws a spot and remembers which reflection made it.
    void DrawSpot(const FrameSpot& spot);
    // The spots drawn since they were last erased, oldest first.
    const std::vector<FrameSpot>& Spots() const { return spots_; }
    foundation::Signal<>& Shown() { return shown_; }
    void Show() const { shown_.Emit(); }

private:
    foundation::Rgb colour_ = StartColour;
    int size_ = StartSize;
    FrameCanvas canvas_{StartColour};
    std::vector<FrameSpot> spots_;
    foundation::Signal<> shown_;
};

} // namespace diffraction
