#pragma once

#include "experiment/ExperimentModel.h"
#include "experiment/Instrument.h"
#include "imaging/CbfImageFile.h"
#include "imaging/SweepImager.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lab {

// The number the next frame written into `folder` takes: one past the highest
// frame_NNNNN.cbf it holds, so that no frame is ever written over; 1 for a folder
// without frames, or none at all.
int NextFrameNumber(const std::string& folder);
// The name of frame `number`: frame_NNNNN.cbf.
std::string FrameName(int number);

// The frames of one sweep on the physical detector, written as CBF files
// `folder`/frame_NNNNN.cbf, numbered on from `firstNumber`. The sweep starts from the
// model's pose with the circles at `start`; each file is written whole or not at all.
// The imager's setup holds the sweep's beam and scan; the goniometer is its start pose's.
class SweepImages {
public:
    SweepImages(const experiment::ExperimentModel& model, const experiment::CircleAngles& start,
                const crystal::ReciprocalLattice& lattice, experiment::Circle circle, double step, int frames,
                std::string folder, std::uint64_t seed, int firstNumber = 1);

    int FrameCount() const { return imager_.FrameCount(); }
    const imaging::SweepImager& Imager() const { return imager_; }
    // The path frame `index` (from 0) is written to.
    std::string FramePath(int index) const;
    // Writes `image`, simulated as frame `index`; the reason when it could not be written.
    std::optional<std::string> Write(const imaging::DetectorImage& image, int index) const;

private:
    imaging::SweepImager imager_;
    experiment::Goniometer goniometer_;
    std::string folder_;
    int firstNumber_;
};

} // namespace lab
