#pragma once

#include "experiment/ExperimentModel.h"
#include "experiment/SliderScales.h"
#include "lab/Laboratory.h"
#include "toolkit/ControlModels.h"
#include "toolkit/DragTool.h"
#include "toolkit/LimitedControls.h"

namespace controllers {

// The detector's distance from the crystal (its slider, read-out and drag) and
// whether the detector is shown.
class Detector {
public:
    Detector(experiment::ExperimentModel& model, lab::Laboratory& lab);
    Detector(const Detector&) = delete;
    Detector& operator=(const Detector&) = delete;

    // The slider runs from 200 mm (at 0) down to 0 (at 200), a millimetre a step.
    toolkit::SliderModel distanceSlider = toolkit::SliderFor(experiment::sliders::Detector, 150, 20);
    toolkit::TextModel distanceReadout;
    toolkit::CheckBoxModel detectorShown{true};

    double Distance() const { return model_.Detector().distanceMm; }
    // Moves the detector to `distance` (mm) through the slider, to the nearest millimetre it can show.
    void SetDetectorDistance(double distance);
    // Drags on the distance read-out.
    toolkit::DragTool& ReadoutTool() { return readoutTool_; }
    void PressReadout(int x, int y);
    // Dragging right with the left button held brings the detector out, a slider step a pixel.
    void DragReadout(bool leftHeld, int x, int y);

private:
    // The controls show the model's detector.
    void ShowDetector();

    experiment::ExperimentModel& model_;
    lab::Laboratory& lab_;
    int dragX_ = 0;

    class ReadoutDrag final : public toolkit::DragTool {
    public:
        explicit ReadoutDrag(Detector& detector) : detector_(detector) {}
        void Press(int x, int y) override { detector_.PressReadout(x, y); }
        void Drag(toolkit::HeldButtons held, int x, int y) override {
            detector_.DragReadout(held.left, x, y);
        }

    private:
        Detector& detector_;
    };
    ReadoutDrag readoutTool_{*this};
};

} // namespace controllers
