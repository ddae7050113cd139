#include "diffraction/DetectorFrame.h"

#include <algorithm>

namespace diffraction {

void DetectorFrame::Erase() {
    canvas_.EraseSquare(size_, colour_);
    // Spots outside a shrunken square stay in the bitmap, and so stay pickable.
    std::erase_if(spots_, [this](const FrameSpot& s) { return s.Col < size_ && s.Row < size_; });
}

void DetectorFrame::DrawSpot(const FrameSpot& spot) {
    canvas_.DrawSpot(spot.Col, spot.Row, spot.Radius);
    spots_.push_back(spot);
}

} // namespace diffraction
