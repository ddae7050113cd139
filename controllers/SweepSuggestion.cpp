/*
 * Fills the fields of the sweep dialog it is given with the sweep the planner proposes for the
 * frame budget, and tells what that would record. Suggest first copies the present angles and
 * detector distance into the dialog, then plans from the angles those fields show, and last writes
 * start, step and frame count. It starts no sweep.
 */
#include "controllers/SweepSuggestion.h"

#include <cstdio>

namespace controllers {

SweepSuggestion::SweepSuggestion(Sweep& sweep, Goniometer& goniometer, const Detector& detector,
                                 const Completeness& completeness,
                                 const diffraction::DiffractionEngine& engine)
    : sweep_(sweep), goniometer_(goniometer), detector_(detector), completeness_(completeness),
      engine_(engine) {
    frameBudgetField.SetHint("The most frames the suggested sweep may take, 1 to 3600");
    suggestButton.SetHint("Fill in the sweep that adds the most unique reflections within the frame budget");
    suggestButton.OnClick([this] { Suggest(); });
    const auto forget = [this] {
        if (!filling_) outcome.SetText({});
    };
    // These handlers sit on another object's fields and use `this`, so this object must be alive
    // whenever those fields can change.
    for (toolkit::NumericEditModel* field :
         {&sweep.twoThetaField, &sweep.omegaField, &sweep.phiField, &sweep.detectorField,
          &sweep.intervalField, &sweep.frameCountField, &sweep.stepField, &frameBudgetField})
        field->OnTextChange(forget);
    sweep.omegaScan.OnClick(forget);
}

std::optional<planning::SweepPlan> SweepSuggestion::Suggest() {
    const double budget = frameBudgetField.Value();
    // NaN fails the comparisons and is refused; 3600.4 is refused too, though rounding would bring
    // it to 3600.
    if (!(budget >= frameBudgetField.MinValue() && budget <= frameBudgetField.MaxValue())) {
        outcome.SetText("The frame budget must be from " +
                        foundation::FormatFixed(frameBudgetField.MinValue(), 0) + " to " +
                        foundation::FormatFixed(frameBudgetField.MaxValue(), 0) + " frames");
        return std::nullopt;
    }
    filling_ = true;
    const bool omega = sweep_.omegaScan.Checked();
    toolkit::NumericEditModel& startField = omega ? sweep_.omegaField : sweep_.phiField;
    toolkit::NumericEditModel& heldField = omega ? sweep_.phiField : sweep_.omegaField;
    sweep_.twoThetaField.SetValue(goniometer_.Angle(Circle::TwoTheta));
    heldField.SetValue(goniometer_.Angle(omega ? Circle::Phi : Circle::Omega));
    sweep_.detectorField.SetValue(detector_.Distance());

    // The pose as "GO!" will set it: 2θ as the field shows it, the held circle on its whole degree.
    const double held = foundation::RoundToInt(heldField.Value());
    // For an ω sweep with φ held at 45 this is 2θ, 0, 45; the planner returns the start to use for
    // ω.
    const experiment::CircleAngles pose{sweep_.twoThetaField.Value(), omega ? 0.0 : held, omega ? held : 0.0};
    const reflections::CompletenessTally& tally = completeness_.Tally();
    const planning::SweepPlan plan =
        planning::SuggestSweep(engine_, tally, pose, omega, foundation::RoundToInt(budget));
    startField.SetValue(plan.start);
    sweep_.stepField.SetValue(plan.step);
    sweep_.frameCountField.SetValue(plan.frames);
    // Cleared before the message is set, so the next change of a field removes that message.
    filling_ = false;

    char text[200];
    // The conversions need an int start and a double step; a change of those types must be matched
    // here.
    std::snprintf(text, sizeof text, "%d frames of %.2f° from %d°: %d → %d of %d unique reflections",
                  plan.frames, plan.step, plan.start, tally.UniqueRecorded(), plan.uniqueAfter,
                  tally.UniquePossible());
    outcome.SetText(text);
    return plan;
}

} // namespace controllers
