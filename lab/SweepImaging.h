#pragma once

#include "crystal/ReciprocalLattice.h"
#include "experiment/ExperimentModel.h"
#include "foundation/Signal.h"
#include "imaging/PassIntegration.h"
#include "lab/FrameSetting.h"
#include "lab/SweepImages.h"
#include "lab/SweepPlan.h"
#include "reflections/ReflectionMeasurements.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lab {

// How far a recording of a sweep's images came: where it writes, how many frames of the
// sweep's were written, the first and last file's names, and whether it has ended.
struct RecordingProgress {
    std::string folder;
    int framesWritten = 0;
    int frameCount = 0;
    std::string firstFile, lastFile; // frame_NNNNN.cbf; empty before the first is written
    bool ended = false;
};

// The physical detector's images of the sweeps. Armed with a folder, the next sweep's
// frames are simulated and written there as CBF files, numbered on after the frames the
// folder holds, so that a recording never writes over one. Every simulated frame is also
// measured: its predicted spots are integrated, and each reflection's pass through the
// sphere, summed over its frames, is added to the measurements. Set to measure every
// sweep, it simulates the frames of sweeps it is not armed for too, without writing them.
// Between recordings it keeps the last frame, and can simulate one at the present pose.
class SweepImaging {
public:
    // `seed` is the run's: with one, the images' noise repeats from run to run.
    SweepImaging(const experiment::ExperimentModel& model, const crystal::ReciprocalLattice& lattice,
                 reflections::ReflectionMeasurements& measurements, std::uint64_t seed);
    SweepImaging(const SweepImaging&) = delete;
    SweepImaging& operator=(const SweepImaging&) = delete;

    // Arms the next sweep's recording into `folder`. When the folder already holds frames,
    // what the student is to be told: where the new frames start.
    std::optional<std::string> RecordNextSweep(const std::string& folder);
    // Whether sweeps not armed for recording are simulated and measured all the same.
    void MeasureEverySweep(bool measure) { measureEverySweep_ = measure; }
    bool RecordingArmed() const { return folder_.has_value(); }
    int FramesWritten() const { return written_; }
    // The recording running, or the one that ended last; none before the first, nor while
    // the next sweep is armed but not begun.
    const std::optional<RecordingProgress>& Recording() const { return recording_; }
    // The frame last recorded or simulated, and the detector it was taken on. A frame only
    // measured, not written, holds counts only about its spots.
    const std::optional<imaging::DetectorImage>& LastFrame() const { return last_; }
    const std::optional<imaging::PhysicalDetector>& LastDetector() const { return lastDetector_; }
    // Where LastFrame was taken.
    const std::optional<FrameSetting>& LastSetting() const { return lastSetting_; }
    // The pose LastFrame still shows: the model's when it was taken, or when the circle came
    // to rest just past the last frame of its sweep.
    const InstrumentPose& LastFramePose() const { return lastPose_; }
    // Simulates a frame of one degree of ω from the present pose, without writing it.
    void SimulateAtPresentPose();

    // What follows a pass once the data set has recorded it, so that a reflection recorded
    // on the pass that ends its measurement is measured: the frame the pass ended is
    // simulated, written when armed, and measured. The reason the recording stopped when
    // a frame could not be written; the sweep is then to stop.
    std::optional<std::string> AfterPass(const SweepProgress& sweep);

    // Runs whenever LastFrame changed.
    foundation::Signal<>& FrameChanged() { return frameChanged_; }

private:
    // Adds the passes that ended to the measurements.
    void Measure(const std::vector<imaging::PassMeasurement>& passes);
    // Ends the running sweep's images and disarms recording; the passes still open are
    // measured when the sweep `completed`.
    void EndSweepImages(bool completed);
    void Keep(imaging::DetectorImage image, const imaging::PhysicalDetector& detector, FrameSetting setting);
    // The setting of frame `index` of `images`, a sweep whose other circles stand as the model's.
    FrameSetting SettingOf(const SweepImages& images, int index, int series) const;

    const experiment::ExperimentModel& model_;
    const crystal::ReciprocalLattice& lattice_;
    reflections::ReflectionMeasurements& measurements_;
    std::uint64_t seed_;
    std::optional<std::string> folder_; // armed for the next sweep
    std::optional<SweepImages> images_; // that sweep is running
    imaging::PassIntegrator passes_;    // of the running sweep
    bool measureEverySweep_ = false;
    bool sweepImaged_ = false; // the running sweep's frames are all done
    bool restPending_ = false; // and the pass that brings its circle to rest is next
    int written_ = 0;
    int nextFrame_ = 0; // of the running sweep
    int sweepsRecorded_ = 0;
    std::optional<RecordingProgress> recording_;
    std::optional<imaging::DetectorImage> last_;
    std::optional<imaging::PhysicalDetector> lastDetector_;
    std::optional<FrameSetting> lastSetting_;
    InstrumentPose lastPose_;
    int series_ = 0;      // of the frames kept, as FrameSetting numbers them
    int sweepSeries_ = 0; // of the running sweep
    foundation::Signal<> frameChanged_;
};

} // namespace lab
