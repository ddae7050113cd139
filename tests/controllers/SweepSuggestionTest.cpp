#include "support/SimulatorFixture.h"

namespace {

class SweepSuggestion : public testsupport::SimulatorFixture {
protected:
    // Asked anew each time: a new lattice is classified when its counts are first asked for.
    const reflections::CompletenessTally& Tally() const { return sim.Completeness().Tally(); }

    // Runs the sweep the dialog's fields describe from a clean record; the unique reflections it recorded.
    int SweepFromNothing() {
        options.resetColoursButton.Click();
        sweep.goButton.Click();
        while (sweep.Sweeping())
            sweep.sweepTimer.Tick();
        return Tally().UniqueRecorded();
    }
};

// The same frame budget spent on one full turn records less than the sweep.
TEST_F(SweepSuggestion, BeatsAFullTurnOfTheSameFrameBudget) {
    const struct {
        const char* cell;
        double a, b, c, alpha, beta, gamma, dMin;
        int budget;
        bool omega;
    } cases[] = {
        {"triclinic", 7.1, 8.2, 9.3, 80, 95, 105, 1.5, 30, true},
        {"monoclinic", 6.5, 9.0, 7.5, 90, 110, 90, 1.2, 60, false},
    };
    shutter.SetShutterOpen(true);
    for (const auto& c : cases) {
        GenerateLattice(c.a, c.b, c.c, c.alpha, c.beta, c.gamma, c.dMin);
        goniometer.Slider(Circle::TwoTheta).SetPosition(20);
        goniometer.Slider(Circle::Omega).SetPosition(-30);
        goniometer.Slider(Circle::Phi).SetPosition(45);
        options.resetColoursButton.Click();
        sweep.SelectScan(c.omega);
        sweep.frameBudgetField.SetValue(c.budget);

        const planning::SweepPlan plan = sweep.Suggest().value();
        EXPECT_LE(plan.frames, c.budget) << c.cell;
        EXPECT_EQ(sweep.frameCountField.Value(), plan.frames) << c.cell;
        EXPECT_EQ((c.omega ? sweep.omegaField : sweep.phiField).Value(), plan.start) << c.cell;
        EXPECT_EQ((c.omega ? sweep.phiField : sweep.omegaField).Value(), c.omega ? 45 : -30) << c.cell;
        EXPECT_EQ(sweep.twoThetaField.Value(), 20) << c.cell;
        const int suggested = SweepFromNothing();
        // The plan counts the passes at the sweep's start and end as the sweep makes them.
        EXPECT_EQ(suggested, plan.uniqueAfter) << c.cell;

        (c.omega ? sweep.omegaField : sweep.phiField).SetValue(-180);
        sweep.stepField.SetValue(360.0 / c.budget);
        sweep.frameCountField.SetValue(c.budget);
        const int fullTurn = SweepFromNothing();
        EXPECT_GT(suggested, fullTurn) << c.cell;
    }
}

// What is already recorded is not sought again.
TEST_F(SweepSuggestion, StartsFromWhatIsRecorded) {
    GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.5);
    shutter.SetShutterOpen(true);
    sweep.frameBudgetField.SetValue(20);
    const planning::SweepPlan fresh = sweep.Suggest().value();
    sweep.goButton.Click();
    while (sweep.Sweeping())
        sweep.sweepTimer.Tick();
    const int recorded = Tally().UniqueRecorded();
    const planning::SweepPlan next = sweep.Suggest().value();
    EXPECT_GE(next.uniqueAfter, recorded);
    EXPECT_NE(next.start * 1000 + next.step, fresh.start * 1000 + fresh.step);
    EXPECT_NE(sweep.suggestionOutcome.Text().find(std::to_string(recorded) + " → " +
                                                  std::to_string(next.uniqueAfter)),
              std::string::npos);
}

// A budget outside 1 … 3600 frames is refused and changes nothing.
TEST_F(SweepSuggestion, RefusesABudgetOutsideItsRange) {
    GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.5);
    for (const char* budget : {"0", "-5", "0.4", "3601"}) {
        sweep.frameCountField.SetValue(600);
        sweep.frameBudgetField.SetText(budget);
        EXPECT_FALSE(sweep.Suggest()) << budget;
        EXPECT_EQ(sweep.suggestionOutcome.Text(), "The frame budget must be from 1 to 3600 frames") << budget;
        EXPECT_EQ(sweep.frameCountField.Value(), 600) << budget;
    }
}

// The message tells of the fields as Suggest filled them: any change to them clears it.
TEST_F(SweepSuggestion, ItsMessageClearsWhenAFieldChanges) {
    GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.5);
    sweep.frameBudgetField.SetValue(20);
    toolkit::NumericEditModel* const fields[] = {&sweep.twoThetaField, &sweep.omegaField,
                                                 &sweep.phiField,      &sweep.frameCountField,
                                                 &sweep.stepField,     &sweep.frameBudgetField};
    for (toolkit::NumericEditModel* field : fields) {
        ASSERT_TRUE(sweep.Suggest());
        ASSERT_FALSE(sweep.suggestionOutcome.Text().empty());
        field->SetText(field->Text()); // the same text is no change
        EXPECT_FALSE(sweep.suggestionOutcome.Text().empty());
        field->SetText(field->Text() + "1");
        EXPECT_TRUE(sweep.suggestionOutcome.Text().empty());
    }
    sweep.frameBudgetField.SetValue(20);
    ASSERT_TRUE(sweep.Suggest());
    sweep.SelectScan(false);
    EXPECT_TRUE(sweep.suggestionOutcome.Text().empty());
}

} // namespace
