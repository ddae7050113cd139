/*
 * Turns the laboratory's imaging state into captions, notices and messages for the image window.
 * The texts are worked out on request from the last frame, its setting and the recording's
 * progress; the only state kept here is the colour scale and the series it belongs to. Two signals
 * drive the rest: a laboratory update may bring a warning that a recording stopped, and a new
 * frame may reset the scale.
 */
#include "controllers/DetectorImages.h"

#include "foundation/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace controllers {
namespace {
// Pixels from a spot's centre within which the read-out names its reflection.
constexpr double SpotReach = 2.0;
} // namespace

DetectorImages::DetectorImages(lab::Laboratory& lab, toolkit::Services& services)
    : lab_(lab), services_(services) {
    lab_.Updated().Connect([this] {
        if (const std::optional<std::string> stopped = lab_.TakeRecordingStop())
            services_.Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle, *stopped);
    });
    FrameChanged().Connect([this] { RescaleForLastFrame(); });
}

void DetectorImages::RescaleForLastFrame() {
    const std::optional<imaging::DetectorImage>& last = LastFrame();
    const std::optional<lab::FrameSetting>& setting = lab_.Imaging().LastSetting();
    // Within a series the first frame with any counts fixes the scale. If the frames' largest
    // counts are 0, 850 and 1200, the top goes to 0, then 850, and stays 850 for the third.
    if (!last || !setting || (setting->series == scaleSeries_ && scaleTop_ > 0)) return;
    scaleSeries_ = setting->series;
    // An empty image needs its own case, because max_element would return the end iterator, which
    // must not be dereferenced.
    scaleTop_ = last->Counts.empty() ? 0 : *std::max_element(last->Counts.begin(), last->Counts.end());
}

std::string DetectorImages::FrameCaption() const {
    const std::optional<lab::FrameSetting>& setting = lab_.Imaging().LastSetting();
    if (!setting) return {};
    const auto degrees = [](double angle) { return foundation::FormatFixed(angle, 2) + "°"; };
    const struct {
        const char* symbol;
        experiment::Circle circle;
    } circles[] = {{"2θ", experiment::Circle::TwoTheta},
                   {"ω", experiment::Circle::Omega},
                   {"φ", experiment::Circle::Phi}};
    std::string text = setting->still ? "Single frame:"
                                      : "Frame " + std::to_string(setting->number) + " of " +
                                            std::to_string(setting->count) + ":";
    for (const auto& c : circles) {
        text += std::string(c.circle == experiment::Circle::TwoTheta ? " " : ", ") + c.symbol + " " +
                degrees(setting->start[c.circle]);
        // Only the circle that turned during the frame shows a range, as in "Single frame: 2θ
        // 25.00°, ω 30.00° to 31.00°, φ 0.00°".
        if (c.circle == setting->circle) text += " to " + degrees(setting->to);
    }
    return text + "\nDetector " + foundation::FormatFixed(setting->distanceMm, 1) + " mm, λ " +
           foundation::FormatFixed(setting->wavelength, 4) + " Å";
}

std::string DetectorImages::StaleNotice() const {
    if (!LastFrame()) return {};
    const lab::InstrumentPose& shown = lab_.Imaging().LastFramePose();
    const lab::InstrumentPose now = lab::PoseOf(lab_.Model());
    // The angles are compared first because the whole pose includes them; in the other order a
    // turned circle would be put down to the detector or the wavelength.
    if (now.angles != shown.angles) return "Last recorded frame — the circles have moved since";
    if (now != shown) return "Last recorded frame — the detector or the wavelength has changed since";
    return {};
}

void DetectorImages::RecordNextSweep(const std::string& folder) {
    if (const std::optional<std::string> followsOn = lab_.Imaging().RecordNextSweep(folder))
        services_.Messages.Show(toolkit::MessageKind::Information, toolkit::ApplicationTitle, *followsOn);
}

std::string DetectorImages::RecordingStatus() const {
    const std::optional<lab::RecordingProgress>& recording = lab_.Imaging().Recording();
    if (!recording) return {};
    const std::string count = std::to_string(recording->framesWritten);
    const std::string of = " of " + std::to_string(recording->frameCount);
    if (!recording->ended) return "Frame " + count + of + " written to " + recording->folder;
    // Once ended, the planned total appears only if the recording fell short: 37 frames of 90 read
    // "37 of 90 images", a full run just "90 images". File names follow as a range, as a single
    // name for one frame, or not at all for none.
    std::string text = count + (recording->framesWritten < recording->frameCount ? of : std::string()) +
                       (recording->framesWritten == 1 ? " image" : " images") + " written to " +
                       recording->folder;
    if (recording->framesWritten > 1)
        text += ": " + recording->firstFile + " to " + recording->lastFile;
    else if (recording->framesWritten == 1)
        text += ": " + recording->firstFile;
    return text;
}

std::string DetectorImages::Readout(int fast, int slow) const {
    const std::optional<imaging::DetectorImage>& last = LastFrame();
    // Positions outside the image are turned away here, before At reads the pixel.
    if (!last || fast < 0 || slow < 0 || fast >= last->Width || slow >= last->Height) return {};
    std::string text = "x " + std::to_string(fast) + ", y " + std::to_string(slow) + ": " +
                       std::to_string(last->At(fast, slow)) + " counts";
    const imaging::PredictedSpot* nearest = nullptr;
    // Starts at the reach and shrinks with each closer spot, so one variable serves as both the
    // limit and the best distance so far. A spot exactly 2 pixels away still counts, and of two
    // equally near the later one wins.
    double nearestDistance = SpotReach;
    for (const imaging::PredictedSpot& spot : last->Spots) {
        // Half a pixel is added to measure from the pixel's middle: for pixel 10 that is 10.5, so
        // in the same row a spot centred at 12.0 is 1.5 away and named, while one at 12.6 is 2.1
        // away and passed over.
        const double distance = std::hypot(spot.Centre.fast - (fast + 0.5), spot.Centre.slow - (slow + 0.5));
        if (distance <= nearestDistance) {
            nearest = &spot;
            nearestDistance = distance;
        }
    }
    // For a hidden crystal the read-out still tells that a spot is there, but withholds its
    // indices.
    if (nearest && !lab_.Shown().IndicesShown())
        text += "; h k l hidden";
    else if (nearest)
        text += "; h k l " + std::to_string(nearest->H) + " " + std::to_string(nearest->K) + " " +
                std::to_string(nearest->L);
    return text;
}

} // namespace controllers
