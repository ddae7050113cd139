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
// laboratory's images of the sweeps, a frame simulated at the present pose, where the
// frame shown was taken and whether the instrument has moved since, the colour bar's
// scale, and what the window shows under the mouse. A recording that stops its sweep
// says why.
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
    // Where LastFrame was taken, on two lines: "Frame 12 of 90: 2θ 25.00°, ω 30.00° to
    // 31.00°, φ 0.00°" and "Detector 60.0 mm, λ 0.7107 Å". Empty without a frame.
    std::string FrameCaption() const;
    // "Last recorded frame — …" once the circles, the detector or λ moved away from the
    // pose LastFrame shows; empty while it shows the present one.
    std::string StaleNotice() const;
    // The counts at the top of the colour bar: the largest of the first frame of the
    // sweep LastFrame belongs to, so the scale holds across that sweep's frames.
    int ColourScaleTop() const { return scaleTop_; }
    // Runs whenever LastFrame changed.
    foundation::Signal<>& FrameChanged() { return lab_.Imaging().FrameChanged(); }
    // Runs after every command of the laboratory, which may leave LastFrame behind.
    foundation::Signal<>& LabUpdated() { return lab_.Updated(); }

private:
    // A new sweep's first frame sets the scale, as does any frame while it is 0.
    void RescaleForLastFrame();

    lab::Laboratory& lab_;
    toolkit::Services& services_;
    int scaleTop_ = 0;    // counts
    int scaleSeries_ = 0; // the FrameSetting series that set it
};

} // namespace controllers
