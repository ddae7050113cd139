#pragma once

#include "controllers/DragTool.h"
#include "experiment/ExperimentModel.h"
#include "lab/Laboratory.h"
#include "toolkit/ControlModels.h"

namespace controllers {

// The detector's distance from the crystal (its slider, read-out and drag) and
// whether the detector is shown.
class Detector {
public:
    Detector(experiment::ExperimentModel& model, lab::Laboratory& lab);
    Detector(const Detector&) = delete;
    Detector& operator=(const Detector&) = delete;

    // The slider runs from 20 (at 0) down to 0 (at 200) in tenths.
    toolkit::SliderModel distanceSlider{0, 200, 150, 20};
    toolkit::TextModel distanceReadout;
    toolkit::CheckBoxModel detectorShown{true};

    double Distance() const { return model_.Detector().distance; } // scene units
    // The distance (scene units) the slider sets at `position`.
    static double DistanceAt(int position);
    // Moves the detector to `distance` through the slider, to the nearest tenth it can show.
    void SetDetectorDistance(double distance);
    // The same, as part of a larger action: runs no handler and no pass.
    void ShowDetectorDistance(double distance);
    // Shows and applies a detector state set elsewhere: runs no handler and no pass.
    void ShowDetector(const experiment::DetectorState& detector);
    // Drags on the distance read-out.
    DragTool& ReadoutTool() { return readoutTool_; }
    void PressReadout(int x, int y);
    // Dragging right with the left button held brings the detector out, a slider step a pixel.
    void DragReadout(bool leftHeld, int x, int y);

private:
    void OnSliderMoved();
    // The slider's distance into the model and the read-out.
    void ApplySlider();
    // The slider position nearest `distance`; just past the ends for distances past them.
    int SliderPositionFor(double distance) const;
    // The check box's state into the model and the slider.
    void ApplyShown();

    experiment::ExperimentModel& model_;
    lab::Laboratory& lab_;
    int dragX_ = 0;

    class ReadoutDrag final : public DragTool {
    public:
        explicit ReadoutDrag(Detector& detector) : detector_(detector) {}
        void Press(int x, int y) override { detector_.PressReadout(x, y); }
        void Drag(HeldButtons held, int x, int y) override { detector_.DragReadout(held.left, x, y); }

    private:
        Detector& detector_;
    };
    ReadoutDrag readoutTool_{*this};
};

} // namespace controllers
