/*
 * Tests the link between a model and its widget, and the conversion between stored colours and
 * Qt's. The link calls its show function on creation and at each later change, and passes focus
 * requests to a second function. Its lifetime is the subscription: once it is destroyed, the model
 * calls neither.
 */
#include "ui/ViewConnection.h"
#include "ui/ColourValue.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewConnection, ShowsAtOnceThenOnEveryChangeUntilItEnds) {
    toolkit::TextModel model{"0.0"};
    int shows = 0, focusRequests = 0;
    {
        const ui::ViewConnection link(
            model, [&](bool) { ++shows; }, [&] { ++focusRequests; });
        EXPECT_EQ(shows, 1);
        model.SetText("30.0");
        model.RequestFocus();
        EXPECT_EQ(shows, 2);
        EXPECT_EQ(focusRequests, 1);
    }
    // A model outliving its widget must no longer call into it.
    model.SetText("-12.5");
    model.RequestFocus();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(focusRequests, 1);
}

struct ColourCase {
    foundation::Rgb value;
    QColor colour;
};

class ColourValueTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourValueTest, RedIsTheHighByte) {
    // Both directions are checked. 0xE12C11 splits into E1 = 225 red, 2C = 44 green and 11 = 17
    // blue.
    EXPECT_EQ(ui::ToQColor(GetParam().value), GetParam().colour);
    EXPECT_EQ(ui::FromQColor(GetParam().colour), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourValueTest,
                         ::testing::Values(ColourCase{{0xE12C11}, QColor(225, 44, 17)},
                                           ColourCase{{0x6D1D55}, QColor(109, 29, 85)},
                                           ColourCase{foundation::colours::Teal, QColor(0, 128, 128)},
                                           ColourCase{foundation::colours::Red, QColor(255, 0, 0)}));

} // namespace
