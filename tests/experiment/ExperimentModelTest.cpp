/*
 * Checks that the experiment model announces each real change once, with a flag for the part that
 * changed, and stays silent when a setter receives the value already held. A handler connected
 * before the first call collects the flags in order.
 */
#include "experiment/ExperimentModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace changed = experiment::changed;

TEST(ExperimentModel, TellsOnceWhatChangedAndNothingWhenNothingDid) {
    experiment::ExperimentModel model;
    std::vector<unsigned> told;
    model.Changed().Connect([&](unsigned parts) { told.push_back(parts); });

    model.SetAngle(experiment::Circle::Omega, 12.5);
    model.SetAngle(experiment::Circle::Omega, 12.5);
    model.SetSource({"Cu", 1.5418});
    model.SetDetector({false, 7});
    model.SetShutter({true, false, 60});
    model.SetDisplay({1.3f, true});
    experiment::CrystalMount crystal = model.Crystal();
    crystal.headSteps[1] = 4;
    model.SetCrystal(crystal);
    model.SetCrystal(crystal);
    experiment::CrystalDefinition definition = model.Definition();
    definition.hidden = true;
    model.SetDefinition(definition);
    model.SetImaging(model.Imaging());

    // Ten setter calls give seven entries: the repeated SetAngle, the repeated SetCrystal and
    // SetImaging with the model's own value add none.
    EXPECT_EQ(told,
              (std::vector<unsigned>{changed::Circles, changed::Source, changed::Detector, changed::Shutter,
                                     changed::Display, changed::Crystal, changed::Definition}));
    EXPECT_EQ(model.Angles(), (experiment::CircleAngles{0, 12.5, 0}));
    EXPECT_EQ(model.Source().wavelength, 1.5418);
    EXPECT_EQ(model.Crystal().headSteps[1], 4);
}

} // namespace
