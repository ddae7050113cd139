#include "controllers/SweepSuggestion.h"

#include <cstdio>

namespace controllers {

SweepSuggestion::SweepSuggestion(Sweep& sweep, Goniometer& goniometer, const Detector& detector,
                                 const Completeness& completeness, const engine::DiffractionEngine& engine)
    : sweep_(sweep), goniometer_(goniometer), detector_(detector), completeness_(completeness),
      engine_(engine) {
    suggestButton.OnClick([this] { Suggest(); });
}

engine::SweepPlan SweepSuggestion::Suggest() {
    const bool omega = sweep_.omegaScan.Checked();
    toolkit::NumericEditModel& startField = omega ? sweep_.omegaField : sweep_.phiField;
    toolkit::NumericEditModel& heldField = omega ? sweep_.phiField : sweep_.omegaField;
    sweep_.twoThetaField.SetValue(goniometer_.Angle(Circle::TwoTheta));
    heldField.SetValue(goniometer_.Angle(omega ? Circle::Phi : Circle::Omega));
    sweep_.detectorField.SetValue(detector_.Distance());

    // The pose as "GO!" will set it: 2θ as the field shows it, the held circle on its whole degree.
    const double held = toolkit::RoundToInt(heldField.Value());
    const engine::CircleAngles pose{sweep_.twoThetaField.Value(), omega ? 0.0 : held, omega ? held : 0.0};
    const engine::CompletenessTally& tally = completeness_.Tally();
    const engine::SweepPlan plan =
        engine::SuggestSweep(engine_, tally, pose, omega, toolkit::RoundToInt(frameBudgetField.Value()));
    startField.SetValue(plan.start);
    sweep_.stepField.SetValue(plan.step);
    sweep_.frameCountField.SetValue(plan.frames);

    char text[200];
    std::snprintf(text, sizeof text, "%d frames of %.2f° from %d°: %d → %d of %d unique reflections",
                  plan.frames, plan.step, plan.start, tally.UniqueRecorded(), plan.uniqueAfter,
                  tally.UniquePossible());
    outcome.SetText(text);
    return plan;
}

} // namespace controllers
