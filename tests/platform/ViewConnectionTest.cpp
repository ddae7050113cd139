/*
 * Checks the link between a model and the callbacks of a widget, and the conversion between colour
 * values and QColor. The link calls the show callback once when made and again on each change,
 * until it is destroyed.
 */
#include "platform/ViewConnection.h"
#include "platform/ColourValue.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewConnection, ShowsAtOnceThenOnEveryChangeUntilItEnds) {
    platform::TextModel model{"0.0"};
    int shows = 0, focusRequests = 0;
    {
        // Needs a name: a temporary would be destroyed at once and end the connection before the
        // changes below.
        const platform::ViewConnection link(
            model, [&](bool) { ++shows; }, [&] { ++focusRequests; });
        EXPECT_EQ(shows, 1);
        model.SetText("30.0");
        model.RequestFocus();
        // The focus request has its own callback and does not count as a show.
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
    std::uint32_t value;
    QColor colour;
};

class ColourValueTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourValueTest, RedIsTheLowByte) {
    EXPECT_EQ(platform::ColourFromValue(GetParam().value), GetParam().colour);
    EXPECT_EQ(platform::ValueFromColour(GetParam().colour), GetParam().value);
}

// For 0x112CE1 the bytes from low to high are 0xE1 = 225, 0x2C = 44 and 0x11 = 17.
INSTANTIATE_TEST_SUITE_P(Colours, ColourValueTest,
                         ::testing::Values(ColourCase{0x112CE1, QColor(225, 44, 17)},
                                           ColourCase{0x551D6D, QColor(109, 29, 85)},
                                           ColourCase{0x808000, QColor(0, 128, 128)},
                                           ColourCase{0x0000FF, QColor(255, 0, 0)}));

} // namespace
