#pragma once

#include "lab/Laboratory.h"
#include "reflections/ReflectionMeasurements.h"
#include "toolkit/ControlModels.h"
#include "toolkit/Services.h"

#include <cstdint>
#include <optional>
#include <string>

namespace controllers {

// The "Detector Image" window's model and "Record Sweep as Detector Images…": the
// laboratory's images of the sweeps, a frame simulated at the present pose, and what
// the window shows under the mouse. A recording that stops its sweep says why.
class DetectorImages {
public:
    DetectorImages(lab::Laboratory& lab, toolkit::Services& services);
    DetectorImages(const DetectorImages&) = delete;
    DetectorImages& operator=(const DetectorImages&) = delete;

    // The "Detector Image" window.
    toolkit::WindowModel window;

    // Arms the next sweep's recording; a folder that holds frames already is told of.
    void RecordNextSweep(const std::string& folder);
    // Whether sweeps not armed for recording are simulated and measured all the same.
    void MeasureEverySweep(bool measure) { lab_.Imaging().MeasureEverySweep(measure); }
    bool RecordingArmed() const { return lab_.Imaging().RecordingArmed(); }
    int FramesWritten() const { return lab_.Imaging().FramesWritten(); }
    // How far the recording came, in a line: "Frame 12 of 90 written to <folder>" while it
    // runs, then "90 images written to <folder>" with the first and last file's names;
    // empty without a recording.
    std::string RecordingStatus() const;
    const std::optional<imaging::DetectorImage>& LastFrame() const { return lab_.Imaging().LastFrame(); }
    const std::optional<imaging::PhysicalDetector>& LastDetector() const {
        return lab_.Imaging().LastDetector();
    }
    // Simulates a frame of one degree of ω from the present pose, without writing it.
    void SimulateAtPresentPose() { lab_.Imaging().SimulateAtPresentPose(); }
    // What the window shows under the mouse at pixel (fast, slow) of LastFrame: the
    // pixel, its counts, and the h k l of a spot whose centre lies within two pixels
    // ("h k l hidden" for a hidden crystal).
    std::string Readout(int fast, int slow) const;
    // Runs whenever LastFrame changed.
    foundation::Signal<>& FrameChanged() { return lab_.Imaging().FrameChanged(); }

private:
    lab::Laboratory& lab_;
    toolkit::Services& services_;
};

} // namespace controllers
