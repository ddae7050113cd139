#include "lab/SweepImaging.h"

#include <filesystem>
#include <utility>

namespace lab {

SweepImaging::SweepImaging(const experiment::ExperimentModel& model,
                           const crystal::ReciprocalLattice& lattice,
                           reflections::ReflectionMeasurements& measurements, std::uint64_t seed)
    : model_(model), lattice_(lattice), measurements_(measurements), seed_(seed) {}

std::optional<std::string> SweepImaging::RecordNextSweep(const std::string& folder) {
    folder_ = folder;
    images_.reset();
    recording_.reset();
    const int next = NextFrameNumber(folder);
    if (next == 1) return std::nullopt;
    return folder + " already holds frames up to " + FrameName(next - 1) +
           ": the next sweep's frames follow on from " + FrameName(next) + ", and none is written over.";
}

std::optional<std::string> SweepImaging::AfterPass(const SweepProgress& sweep) {
    // The circle coming to rest one step past an imaged sweep's last frame leaves that
    // frame the latest; any other pass after it, a move of the student's, does not.
    if (std::exchange(restPending_, false) && sweep.running) lastPose_ = PoseOf(model_);
    // A sweep begun with the shutter closed records nothing to measure; its frames are
    // simulated only to be written.
    if (!folder_ && (!measureEverySweep_ || (!images_ && !model_.Shutter().open))) return std::nullopt;
    // The sweep's first pass shows its start; each later pass ends a frame. A pass
    // after a sweep stopped early ends the recording.
    if (!sweep.running) {
        if (images_) EndSweepImages(false);
        sweepImaged_ = false;
        return std::nullopt;
    }
    const int frame = sweep.framesDone - 1;
    // The sweep's last step passes again as the circle comes to rest; any other frame
    // belongs to a sweep begun since.
    if (sweepImaged_ && frame != sweep.frames - 1) sweepImaged_ = false;
    if (frame < 0 || sweepImaged_ || (images_ && frame != nextFrame_)) return std::nullopt;
    if (!images_) {
        nextFrame_ = frame;
        experiment::CircleAngles start = model_.Angles();
        start[sweep.circle] -= sweep.step * sweep.framesDone;
        // Each sweep's noise differs from the last one's, yet a run with a seed repeats.
        images_.emplace(model_, start, lattice_, sweep.circle, sweep.step, sweep.frames, folder_.value_or(""),
                        seed_ + static_cast<std::uint64_t>(sweepsRecorded_++),
                        folder_ ? NextFrameNumber(*folder_) : 1);
        passes_ = {};
        sweepSeries_ = ++series_;
        if (folder_) {
            recording_.emplace();
            recording_->folder = *folder_;
            recording_->frameCount = images_->FrameCount();
        }
    }
    // A frame that is only measured needs its counts only where the spots are integrated.
    imaging::DetectorImage image =
        folder_ ? images_->Imager().Frame(frame)
                : images_->Imager().MeasuredFrame(frame, imaging::PassIntegrator::BackgroundOuter);
    if (folder_) {
        if (const auto failure = images_->Write(image, frame)) {
            const std::string path = images_->FramePath(frame);
            EndSweepImages(false);
            return "The recording stopped: " + path + " could not be written: " + *failure + ".";
        }
        ++written_;
        const std::string name = std::filesystem::path(images_->FramePath(frame)).filename().string();
        if (recording_->framesWritten++ == 0) recording_->firstFile = name;
        recording_->lastFile = name;
    }
    Measure(passes_.AddFrame(image, frame));
    ++nextFrame_;
    Keep(std::move(image), images_->Imager().Detector(), SettingOf(*images_, frame, sweepSeries_));
    if (nextFrame_ == images_->FrameCount()) {
        EndSweepImages(true);
        sweepImaged_ = true;
        restPending_ = true;
    }
    return std::nullopt;
}

void SweepImaging::Measure(const std::vector<imaging::PassMeasurement>& passes) {
    // A pass whose reflection the data set did not record (the shutter closed, or its
    // centre outside the sweep) is refused, as it should be.
    for (const imaging::PassMeasurement& pass : passes)
        measurements_.Add(pass.Point, pass.Total);
}

void SweepImaging::EndSweepImages(bool completed) {
    // A sweep stopped early leaves its open passes short of their frames; they are dropped.
    if (completed) Measure(passes_.Finish());
    passes_ = {};
    images_.reset();
    folder_.reset();
    if (recording_) recording_->ended = true;
}

void SweepImaging::SimulateAtPresentPose() {
    const SweepImages still(model_, model_.Angles(), lattice_, experiment::Circle::Omega, 1.0, 1, "", seed_);
    FrameSetting setting = SettingOf(still, 0, ++series_);
    setting.still = true;
    Keep(still.Imager().Frame(0), still.Imager().Detector(), setting);
}

FrameSetting SweepImaging::SettingOf(const SweepImages& images, int index, int series) const {
    const experiment::Scan& scan = images.Imager().Setup().scan;
    FrameSetting setting{.series = series,
                         .still = false,
                         .number = index + 1,
                         .count = scan.frames,
                         .start = model_.Angles(),
                         .circle = scan.circle,
                         .from = scan.FrameStart(index),
                         .to = scan.FrameStart(index + 1),
                         .distanceMm = model_.Detector().distanceMm,
                         .wavelength = images.Imager().Setup().beam.wavelength};
    setting.start[scan.circle] = setting.from;
    return setting;
}

void SweepImaging::Keep(imaging::DetectorImage image, const imaging::PhysicalDetector& detector,
                        FrameSetting setting) {
    last_ = std::move(image);
    lastDetector_ = detector;
    lastSetting_ = setting;
    lastPose_ = PoseOf(model_);
    frameChanged_.Emit();
}

} // namespace lab
