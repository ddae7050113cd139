/*
 * Runs a sweep from the dialog's fields and fills those fields with a suggested one. ToggleSweep
 * reads the fields into a plan, Start shows it, reads it back, hands it to the laboratory and
 * switches on the timer, and each tick has the laboratory take one step. The laboratory knows
 * whether a sweep is running; when one ends by itself, its Updated signal brings the timer, the
 * caption and the scan buttons back to rest. Suggest starts nothing.
 */
#include "controllers/Sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace controllers {

Sweep::Sweep(lab::Laboratory& lab, toolkit::Services& services)
    : sweepTimer(10, services.Clock), lab_(lab), services_(services) {
    goButton.OnClick([this] { toolkit::RunHandler(services_.Messages, [this] { ToggleSweep(); }); });
    sweepTimer.OnTimer([this] { SweepStep(); });
    // A sweep ends by itself, or is stopped by what it records.
    lab_.Updated().Connect([this] {
        // Updated can arrive for other changes as well; an enabled timer tells that the dialog
        // still shows a sweep that is over.
        if (!lab_.Sweeping() && sweepTimer.Enabled()) ShowStopped();
    });
    // This table is gone after construction, so each handler keeps its own copies of the field
    // pointer and the message. The frame budget is not listed, since Suggest reports its range
    // itself.
    const std::pair<toolkit::NumericEditModel*, const char*> ranged[] = {
        {&twoThetaField, "degrees"}, {&omegaField, "degrees"}, {&phiField, "degrees"},
        {&detectorField, "mm"},      {&intervalField, "ms"},   {&frameCountField, "frames"},
        {&stepField, "degrees"}};
    for (const auto& [field, unit] : ranged)
        field->OnInvalidEntry([this, field, message = toolkit::RangeMessage(*field, unit)] {
            services_.Messages.Show(toolkit::MessageKind::Warning, "Invalid Input!", message);
            field->RequestFocus();
        });
    frameBudgetField.SetHint("The most frames the suggested sweep may take, 1 to 3600");
    suggestButton.SetHint("Fill in the sweep that adds the most unique reflections within the frame budget");
    suggestButton.OnClick([this] { Suggest(); });
    const auto forget = [this] {
        // While Suggest fills the fields, the earlier message stays until the new one replaces it.
        if (!filling_) suggestionOutcome.SetText({});
    };
    for (toolkit::NumericEditModel* field : {&twoThetaField, &omegaField, &phiField, &detectorField,
                                             &intervalField, &frameCountField, &stepField, &frameBudgetField})
        field->OnTextChange(forget);
    omegaScan.OnClick(forget);
}

void Sweep::SelectScan(bool omega) {
    // Both are set because ShownPlan and Suggest read only omegaScan; phiScan would otherwise keep
    // its old mark.
    omegaScan.SetChecked(omega);
    phiScan.SetChecked(!omega);
}

void Sweep::ToggleSweep() {
    if (Sweeping())
        StopSweep();
    else
        Start(ShownPlan()); // every field is read before anything moves, so a refused start moves nothing
}

SweepDialogPlan Sweep::ShownPlan() const {
    return {{omegaScan.Checked() ? Circle::Omega : Circle::Phi, twoThetaField.Value(), omegaField.Value(),
             phiField.Value(), detectorField.Value(), foundation::RoundToInt(frameCountField.Value()),
             stepField.Value()},
            foundation::RoundToInt(intervalField.Value())};
}

void Sweep::StopSweep() {
    lab_.StopSweep();
    ShowStopped();
}

void Sweep::ShowStopped() {
    sweepTimer.SetEnabled(false);
    goButton.SetCaption("GO!");
    omegaScan.SetEnabled(true);
    phiScan.SetEnabled(true);
}

bool Sweep::Start(const SweepDialogPlan& plan) {
    // Asked first, so a refusal leaves the fields and a running sweep as they are.
    if (const std::optional<std::string> refusal = lab_.SweepRefusal()) {
        services_.Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle, *refusal);
        return false;
    }
    if (Sweeping()) StopSweep();
    SelectScan(plan.sweep.circle == Circle::Omega);
    // A field that already shows its value keeps its text as typed.
    const auto show = [](toolkit::NumericEditModel& field, double value) {
        double shown = 0;
        // The text is compared at the field's own precision; text that is not a number is
        // replaced.
        if (!foundation::ParseNumber(field.Text(), shown) || shown != field.Shown(value))
            field.SetValue(value);
    };
    show(twoThetaField, plan.sweep.twoTheta);
    show(omegaField, plan.sweep.omega);
    show(phiField, plan.sweep.phi);
    show(detectorField, plan.sweep.detectorDistance);
    show(frameCountField, plan.sweep.frames);
    show(stepField, plan.sweep.step);
    show(intervalField, plan.intervalMs);
    // The sweep runs the plan as the dialog shows it.
    const SweepDialogPlan shown = ShownPlan();
    lab_.StartSweep(shown.sweep);
    services_.Events.ProcessPendingEvents();

    // An interval of 0 ms or less steps once per event-loop turn.
    sweepTimer.SetInterval(std::max(shown.intervalMs, 0));
    // Enabled after StartSweep: with the timer on and no sweep running, an Updated would set the
    // dialog back to stopped.
    sweepTimer.SetEnabled(true);
    omegaScan.SetEnabled(false);
    phiScan.SetEnabled(false);
    goButton.SetCaption("STOP!");
    return true;
}

void Sweep::SweepStep() {
    // The timer is not stopped here when the last frame is done; the Updated handler does that.
    lab_.SweepStep();
}

std::optional<planning::SweepPlan> Sweep::Suggest() {
    const double budget = frameBudgetField.Value();
    // Written as a negation so that NaN is refused. The value is tested before rounding: 0.6 is
    // refused although it would round to 1.
    if (!(budget >= frameBudgetField.MinValue() && budget <= frameBudgetField.MaxValue())) {
        suggestionOutcome.SetText("The frame budget must be from " +
                                  foundation::FormatFixed(frameBudgetField.MinValue(), 0) + " to " +
                                  foundation::FormatFixed(frameBudgetField.MaxValue(), 0) + " frames");
        return std::nullopt;
    }
    filling_ = true;
    const bool omega = omegaScan.Checked();
    toolkit::NumericEditModel& startField = omega ? omegaField : phiField;
    toolkit::NumericEditModel& heldField = omega ? phiField : omegaField;
    twoThetaField.SetValue(lab_.Model().Angle(Circle::TwoTheta));
    heldField.SetValue(lab_.Model().Angle(omega ? Circle::Phi : Circle::Omega));
    detectorField.SetValue(lab_.Model().Detector().distanceMm);

    // The pose as "GO!" will set it: 2θ as the field shows it, the held circle on its whole degree.
    const double held = foundation::RoundToInt(heldField.Value());
    // The swept circle goes in as 0 and its start comes back in the plan: with φ held at 30 the
    // angles are 2θ, 0, 30, with ω held at 30 they are 2θ, 30, 0.
    const experiment::CircleAngles pose{twoThetaField.Value(), omega ? 0.0 : held, omega ? held : 0.0};
    const reflections::CompletenessTally& tally = lab_.Completeness().Tally();
    const planning::SweepPlan plan =
        planning::SuggestSweep(lab_.Engine(), tally, pose, omega, foundation::RoundToInt(budget));
    startField.SetValue(plan.start);
    stepField.SetValue(plan.step);
    frameCountField.SetValue(plan.frames);
    filling_ = false;

    char text[200];
    std::snprintf(text, sizeof text, "%d frames of %.2f° from %d°: %d → %d of %d unique reflections",
                  plan.frames, plan.step, plan.start, tally.UniqueRecorded(), plan.uniqueAfter,
                  tally.UniquePossible());
    suggestionOutcome.SetText(text);
    return plan;
}

} // namespace controllers
