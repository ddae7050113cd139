#include "controllers/Detector.h"

#include "toolkit/NumericEditModel.h"

#include <algorithm>

namespace controllers {
namespace {
constexpr double FarthestDistance = 20.0; // at slider position 0
constexpr double SliderStepsPerUnit = 10.0;
} // namespace

Detector::Detector(experiment::ExperimentModel& model, lab::Laboratory& lab) : model_(model), lab_(lab) {
    distanceReadout.SetText(toolkit::FormatReadout(Distance()));
    distanceSlider.SetHint("Move the detector back and forth");
    distanceReadout.SetHint("Use mouse-drag to change detector distance");
    distanceSlider.OnChange([this] { OnSliderMoved(); });
    detectorShown.OnClick([this] { ApplyShown(); });
}

void Detector::OnSliderMoved() {
    ApplySlider();
    lab_.Pass();
}

double Detector::DistanceAt(int position) {
    return FarthestDistance - position / SliderStepsPerUnit;
}

void Detector::ApplySlider() {
    experiment::DetectorState detector = model_.Detector();
    detector.distance = DistanceAt(distanceSlider.Position());
    model_.SetDetector(detector);
    distanceReadout.SetText(toolkit::FormatReadout(detector.distance));
    distanceReadout.Refresh(true);
}

int Detector::SliderPositionFor(double distance) const {
    // A distance past the slider's ends is brought to just past them (a position
    // the slider ignores) before it becomes an int, so no distance overflows.
    const double steps =
        std::clamp(distance * SliderStepsPerUnit, -1.0, distanceSlider.Max() - distanceSlider.Min() + 1.0);
    return distanceSlider.Max() - foundation::RoundToInt(steps);
}

void Detector::SetDetectorDistance(double distance) {
    distanceSlider.SetPosition(SliderPositionFor(distance));
}

void Detector::ShowDetectorDistance(double distance) {
    distanceSlider.ShowPosition(SliderPositionFor(distance));
    ApplySlider();
}

void Detector::ShowDetector(const experiment::DetectorState& detector) {
    detectorShown.ShowChecked(detector.shown);
    ApplyShown();
    ShowDetectorDistance(detector.distance);
}

void Detector::PressReadout(int x, int) {
    dragX_ = x;
    distanceSlider.RequestFocus();
}

void Detector::DragReadout(bool leftHeld, int x, int) {
    // With the detector hidden its slider is disabled, and so is the read-out that drives it.
    if (!leftHeld || !distanceSlider.Enabled()) return;
    // Dragging right brings the detector out: the slider runs the other way.
    distanceSlider.StepBy(-(x - dragX_));
    dragX_ = x;
}

void Detector::ApplyShown() {
    const bool shown = detectorShown.Checked();
    experiment::DetectorState detector = model_.Detector();
    detector.shown = shown;
    model_.SetDetector(detector);
    distanceSlider.SetEnabled(shown);
}

} // namespace controllers
