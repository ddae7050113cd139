/*
 * Checks that a click on the group's caption reaches the model and its handler but leaves the
 * children usable, where a plain checkable QGroupBox would disable them when unticked.
 */
#include "ui/CheckGroupBox.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(CheckGroupBox, UncheckingTheCaptionRunsItsHandlerAndLeavesTheChildrenEnabled) {
    toolkit::CheckBoxModel model{true};
    int clicks = 0;
    model.OnClick([&] { ++clicks; });
    ui::CheckGroupBox group{model, QStringLiteral("Detector")};
    auto* child = new QPushButton(QStringLiteral("Clear Frame"), &group);

    group.Caption().click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(model.Checked());
    EXPECT_FALSE(group.Caption().isChecked());
    EXPECT_TRUE(child->isEnabled());
    EXPECT_TRUE(group.isEnabled());
}

} // namespace
