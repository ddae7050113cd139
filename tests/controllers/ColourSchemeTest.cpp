/*
 * Checks that the colour-blind-safe choice changes the view's palette at once and is kept in the
 * settings, and that a failed write brings a warning without undoing the change. Ticking the box
 * sets off both effects.
 */
#include "support/SimulatorFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using ColourSchemeTest = testsupport::SimulatorFixture;

TEST_F(ColourSchemeTest, TheColourBlindSafeChoiceSwitchesThePaletteAndIsKept) {
    controllers::ColourScheme& colours = sim.Colours();
    EXPECT_FALSE(colours.colourBlindSafe.Checked());
    EXPECT_EQ(sim.View().Palette(), controllers::ColourScheme::Standard);
    // The unit cell's section is there already and must stay as it is.
    ASSERT_FALSE(settings.WriteSection("TUnitCellForm", {{"ea_Value", "7.5"}, {"e_ResLimit_Value", "0.8"}}));
    // The value is read back before the choice is made, so the later comparison shows that writing
    // Display leaves the other section alone.
    const std::optional<std::string> cellA = settings.ReadSection("TUnitCellForm").Find("ea_Value");
    ASSERT_TRUE(cellA);

    colours.colourBlindSafe.SetChecked(true);
    EXPECT_EQ(sim.View().Palette(), controllers::ColourScheme::ColourBlindSafe);
    EXPECT_EQ(settings.ReadSection("Display").Find("ColourBlindSafe"), "1");
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("ea_Value"), cellA);

    // The next start takes the choice kept.
    simulator::Simulator next{fakes.services, settings, 1};
    // The second simulator shares the settings but has its own view, so its palette comes from the
    // stored choice.
    EXPECT_TRUE(next.Colours().colourBlindSafe.Checked());
    EXPECT_EQ(next.View().Palette(), controllers::ColourScheme::ColourBlindSafe);

    colours.colourBlindSafe.SetChecked(false);
    EXPECT_EQ(settings.ReadSection("Display").Find("ColourBlindSafe"), "0");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(ColourSchemeTest, AChoiceThatCannotBeKeptWarns) {
    // The file has to go first, or mkdir would fail on the taken name and the settings could still
    // be written.
    QFile::remove(QString::fromStdString(settings.FilePath()));
    QDir(dir.path()).mkdir(QStringLiteral("ewaldlab.INI")); // a folder where the file should be
    sim.Colours().colourBlindSafe.SetChecked(true);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].kind, toolkit::MessageKind::Warning);
    EXPECT_EQ(sim.View().Palette(), controllers::ColourScheme::ColourBlindSafe); // it still applies
}

} // namespace
