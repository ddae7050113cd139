#include "controllers/DetectorImages.h"

#include "reflections/DataSet.h"

#include <cmath>
#include <random>

namespace controllers {
namespace {
// Pixels from a spot's centre within which the read-out names its reflection.
constexpr double SpotReach = 2.0;
} // namespace

DetectorImages::DetectorImages(lab::Laboratory& lab, toolkit::Services& services)
    : lab_(lab), model_(lab.Model()), lattice_(lab.Lattice()), services_(services),
      seed_(lab.Seed() ? *lab.Seed() : std::random_device{}()) {
    lab.DataSet().Updated().Connect([this] { OnPass(); });
}

void DetectorImages::RecordNextSweep(const std::string& folder) {
    folder_ = folder;
    images_.reset();
}

void DetectorImages::OnPass() {
    // A sweep begun with the shutter closed records nothing to measure; its frames are
    // simulated only to be written.
    if (!folder_ && (!measureEverySweep_ || (!images_ && !model_.Shutter().open))) return;
    // The sweep's first pass shows its start; each later pass ends a frame. A pass
    // after a sweep stopped early ends the recording.
    if (!lab_.Sweeping()) {
        if (images_) EndSweepImages(false);
        sweepImaged_ = false;
        return;
    }
    const lab::SweepProgress& sweep = lab_.Sweep();
    const int frame = sweep.framesDone - 1;
    // The sweep's last step passes again as the circle comes to rest; any other frame
    // belongs to a sweep begun since.
    if (sweepImaged_ && frame != sweep.frames - 1) sweepImaged_ = false;
    if (frame < 0 || sweepImaged_ || (images_ && frame != nextFrame_)) return;
    if (!images_) {
        nextFrame_ = frame;
        experiment::CircleAngles start = model_.Angles();
        start[sweep.circle] -= sweep.step * sweep.framesDone;
        // Each sweep's noise differs from the last one's, yet a run with a seed repeats.
        images_.emplace(model_, start, lattice_, sweep.circle, sweep.step, sweep.frames, folder_.value_or(""),
                        seed_ + static_cast<std::uint64_t>(sweepsRecorded_++), written_ + 1);
        passes_ = {};
    }
    // A frame that is only measured needs its counts only where the spots are integrated.
    imaging::DetectorImage image =
        folder_ ? images_->Imager().Frame(frame)
                : images_->Imager().MeasuredFrame(frame, imaging::PassIntegrator::BackgroundOuter);
    if (folder_) {
        if (const auto failure = images_->Write(image, frame)) {
            const std::string path = images_->FramePath(frame);
            EndSweepImages(false);
            lab_.StopSweep();
            services_.Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                    "The recording stopped: " + path + " could not be written: " + *failure +
                                        ".");
            return;
        }
        ++written_;
    }
    Measure(passes_.AddFrame(image, frame));
    ++nextFrame_;
    Keep(std::move(image), images_->Imager().Detector());
    if (nextFrame_ == images_->FrameCount()) {
        EndSweepImages(true);
        sweepImaged_ = true;
    }
}

void DetectorImages::Measure(const std::vector<imaging::PassMeasurement>& passes) {
    // A pass whose reflection the data set did not record (the shutter closed, or its
    // centre outside the sweep) is refused, as it should be.
    for (const imaging::PassMeasurement& pass : passes)
        lab_.Measurements().Add(pass.Point, pass.Total);
}

void DetectorImages::EndSweepImages(bool completed) {
    // A sweep stopped early leaves its open passes short of their frames; they are dropped.
    if (completed) Measure(passes_.Finish());
    passes_ = {};
    images_.reset();
    folder_.reset();
}

void DetectorImages::SimulateAtPresentPose() {
    const SweepImages still(model_, model_.Angles(), lattice_, experiment::Circle::Omega, 1.0, 1, "", seed_);
    Keep(still.Imager().Frame(0), still.Imager().Detector());
}

std::string DetectorImages::Readout(int fast, int slow) const {
    if (!last_ || fast < 0 || slow < 0 || fast >= last_->Width || slow >= last_->Height) return {};
    std::string text = "x " + std::to_string(fast) + ", y " + std::to_string(slow) + ": " +
                       std::to_string(last_->At(fast, slow)) + " counts";
    const imaging::PredictedSpot* nearest = nullptr;
    double nearestDistance = SpotReach;
    for (const imaging::PredictedSpot& spot : last_->Spots) {
        const double distance = std::hypot(spot.Centre.fast - (fast + 0.5), spot.Centre.slow - (slow + 0.5));
        if (distance <= nearestDistance) {
            nearest = &spot;
            nearestDistance = distance;
        }
    }
    if (nearest && model_.Definition().hidden)
        text += "; h k l hidden";
    else if (nearest)
        text += "; h k l " + std::to_string(nearest->H) + " " + std::to_string(nearest->K) + " " +
                std::to_string(nearest->L);
    return text;
}

void DetectorImages::Keep(imaging::DetectorImage image, const imaging::PhysicalDetector& detector) {
    last_ = std::move(image);
    lastDetector_ = detector;
    frameChanged_.Emit();
}

} // namespace controllers
