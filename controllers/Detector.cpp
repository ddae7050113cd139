#include "controllers/Detector.h"

#include "toolkit/NumericEditModel.h"

#include <algorithm>

namespace controllers {
Detector::Detector(experiment::ExperimentModel& model, lab::Laboratory& lab) : model_(model), lab_(lab) {
    distanceSlider.SetHint("Move the detector back and forth");
    distanceReadout.SetHint("Use mouse-drag to change detector distance");
    distanceSlider.OnChange(
        [this] { lab_.SetDetectorDistance(experiment::DetectorDistanceAt(distanceSlider.Position())); });
    detectorShown.OnClick([this] { lab_.SetDetectorShown(detectorShown.Checked()); });
    model_.Changed().Connect([this](unsigned parts) {
        if (parts & experiment::changed::Detector) ShowDetector();
    });
    ShowDetector();
}

void Detector::ShowDetector() {
    const experiment::DetectorState& detector = model_.Detector();
    // A distance past the slider's ends leaves the slider where it is.
    distanceSlider.ShowPosition(experiment::DetectorSliderPosition(detector.distanceMm));
    // The read-out counts in the drawing's units, as the instrument is drawn: a unit is a centimetre.
    distanceReadout.SetText(toolkit::FormatReadout(experiment::detector::SceneUnits(detector.distanceMm)) +
                            " cm");
    distanceReadout.Refresh(true);
    detectorShown.ShowChecked(detector.shown);
    distanceSlider.SetEnabled(detector.shown);
}

void Detector::SetDetectorDistance(double distance) {
    distanceSlider.SetPosition(experiment::DetectorSliderPosition(distance));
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

} // namespace controllers
