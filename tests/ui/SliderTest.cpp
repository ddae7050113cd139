#include "ui/Slider.h"

#include "QtPrinters.h"
#include "WidgetEvents.h"

#include <QKeySequence>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using namespace widgetevents;

// A slider −180 … 180 with page step 36, 361 pixels wide so that its thumb
// centre moves one pixel per position (thumb 11 pixels wide).
class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        model.OnChange([this] { seen.push_back(model.Position()); });
        bar.resize(361 + 10, 18);
    }
    // x of the thumb's centre at a position.
    static int ThumbX(int position) { return 5 + position + 180; }

    toolkit::SliderModel model{-180, 180, 0, 36};
    ui::Slider bar{model};
    std::vector<int> seen; // position at each run of the change handler
};

struct KeyCase {
    int from;
    int key;
    int to;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "from " << c.from << " key " << QKeySequence(c.key).toString().toStdString() << " to " << c.to;
}

class SliderKeys : public SliderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SliderKeys, MovesByTheKeysStepAndRunsTheHandlerOnce) {
    const KeyCase c = GetParam();
    model.SetPosition(c.from);
    seen.clear();
    Key(bar, c.key);
    EXPECT_EQ(seen, std::vector<int>{c.to});
}

INSTANTIATE_TEST_SUITE_P(Keys, SliderKeys,
                         ::testing::Values(KeyCase{0, Qt::Key_Left, -1}, KeyCase{0, Qt::Key_Down, -1},
                                           KeyCase{0, Qt::Key_Right, 1}, KeyCase{0, Qt::Key_Up, 1},
                                           KeyCase{0, Qt::Key_PageUp, -36}, KeyCase{0, Qt::Key_PageDown, 36},
                                           // Page steps stop at the ends of the range.
                                           KeyCase{170, Qt::Key_PageDown, 180},
                                           KeyCase{-170, Qt::Key_PageUp, -180},
                                           // At an end the handler still runs, with the end position.
                                           KeyCase{180, Qt::Key_Right, 180},
                                           KeyCase{-180, Qt::Key_Left, -180}, KeyCase{17, Qt::Key_Home, -180},
                                           KeyCase{17, Qt::Key_End, 180}));

TEST_F(SliderTest, ClickOnTheTrackMovesOneStepTowardsTheClick) {
    model.SetPosition(10);
    seen.clear();
    Click(bar, {ThumbX(100), 9});
    Click(bar, {ThumbX(100), 9});
    Click(bar, {ThumbX(-150), 9});
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 11}));
}

TEST_F(SliderTest, DraggingTheThumbSetsThePositionInProportion) {
    model.SetPosition(0);
    seen.clear();
    // Grabbed 3 pixels right of the thumb's centre: the grab point keeps its place on the thumb.
    Press(bar, {ThumbX(0) + 3, 9});
    Move(bar, {ThumbX(40) + 3, 9}, Qt::LeftButton);
    Move(bar, {ThumbX(40) + 3, 12}, Qt::LeftButton); // no new position: no change reported
    Move(bar, {ThumbX(-500), 9}, Qt::LeftButton);    // beyond the track: the end of the range
    Release(bar, {ThumbX(-500), 9});
    Move(bar, {ThumbX(90), 9}, Qt::NoButton);
    EXPECT_EQ(seen, (std::vector<int>{40, -180}));
}

TEST_F(SliderTest, DragPositionsFollowTheWidthOfANarrowSlider) {
    // Frame size slider: 3 … 6 over a short track.
    toolkit::SliderModel size{3, 6, 6, 1};
    ui::Slider narrow{size};
    narrow.resize(11 + 60, 26);
    Press(narrow, {5 + 60, 9});
    Move(narrow, {5 + 21, 9}, Qt::LeftButton); // 21 of 60 pixels: 1.05 steps from the minimum
    EXPECT_EQ(size.Position(), 4);
    Move(narrow, {5 + 8, 9}, Qt::LeftButton); // 0.4 steps
    EXPECT_EQ(size.Position(), 3);
}

TEST(Slider, ShowsTheModelsHintAndFollowsItsEnabledState) {
    toolkit::SliderModel model{1, 15, 5, 1};
    model.SetHint("Ewald Sphere scale");
    model.SetEnabled(false);
    ui::Slider bar{model};
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Ewald Sphere scale"));
    EXPECT_FALSE(bar.isEnabled());
    model.SetEnabled(true);
    EXPECT_TRUE(bar.isEnabled());
}

} // namespace
