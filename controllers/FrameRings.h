#pragma once

#include "diffraction/DetectorFrame.h"
#include "diffraction/DiffractionEngine.h"
#include "diffraction/ResolutionRings.h"
#include "experiment/ExperimentModel.h"
#include "toolkit/ControlModels.h"

#include <QImage>

class QPainter;

namespace controllers {

// The "Rings" box of the detector group: resolution rings and the direct-beam
// mark drawn over the frame (never into its bitmap), from the geometry of the
// present pass, so they follow 2θ, the distance, the wavelength and the frame
// size. Whoever draws them listens to this link, which refreshes after every
// pass while they are shown.
class FrameRings : public toolkit::ViewLink {
public:
    FrameRings(diffraction::DiffractionEngine& engine, const diffraction::DetectorFrame& frame,
               const experiment::ExperimentModel& model);
    FrameRings(const FrameRings&) = delete;
    FrameRings& operator=(const FrameRings&) = delete;

    // A frame control: usable exactly while the frame is shown.
    toolkit::CheckBoxModel showRings{false};

    std::vector<diffraction::ResolutionRing> Rings() const;
    std::optional<diffraction::FramePoint> DirectBeam() const;

    // Draws the rings with their labels and the direct-beam mark onto a picture of the frame.
    void Paint(QPainter& painter) const;
    // The used square of the frame as the window shows it: with the rings when they are shown.
    QImage Picture() const;

private:
    diffraction::DiffractionEngine& engine_;
    const diffraction::DetectorFrame& frame_;
    const experiment::ExperimentModel& model_;
};

} // namespace controllers
