/*
 * Tests three Qt widgets and bindings against the state behind them: a dialog that follows a
 * window model, a timer that follows a timer model, and a panel that folds. For the first two,
 * changes to the model must show in Qt, while a close or a tick in Qt must come back through the
 * handler given for it.
 */
#include "ui/DialogWindow.h"
#include "ui/FoldPanel.h"
#include "ui/TimerBinding.h"

#include "support/FakeServices.h"

#include "WidgetEvents.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class DialogWindowTest : public ::testing::Test {
protected:
    toolkit::WindowModel model;
    int closes = 0;
    ui::DialogWindow dialog{model,
                            [this] {
                                ++closes;
                                // The handler has to hide the model itself; the dialog then
                                // disappears because it follows the model.
                                model.Hide();
                            },
                            QStringLiteral("Options"), QSize(166, 201), nullptr};
};

TEST_F(DialogWindowTest, IsBuiltHiddenWithAFixedClientArea) {
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(dialog.size(), QSize(166, 201));
    // Equal minimum and maximum sizes are what keep the user from resizing it.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

TEST_F(DialogWindowTest, FollowsTheModelAndClosesThroughTheHandler) {
    model.Show();
    EXPECT_TRUE(dialog.isVisible());
    model.Show(); // shown again: still the one window
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(model.Visible());
}

TEST_F(DialogWindowTest, EscapeClosesThroughTheHandlerAndEnterDoesNothing) {
    model.Show();
    widgetevents::Key(dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    widgetevents::Key(dialog, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(dialog.isVisible());
}

class TimerBindingTest : public ::testing::Test {
protected:
    TimerBindingTest() {
        // The constructor body runs after all members are initialised, so the binding already
        // exists and ticks is already 0.
        model.OnTimer([this] { ++ticks; });
    }
    const QTimer& Timer() const { return *binding.findChild<QTimer*>(); }

    testsupport::ManualClock clock;
    // Declared after the clock and before the binding, since each is built from the one above it;
    // destruction runs the other way.
    toolkit::TimerModel model{4, clock};
    ui::TimerBinding binding{model};
    int ticks = 0;
};

TEST_F(TimerBindingTest, RunsWhileTheModelIsEnabledAtItsInterval) {
    EXPECT_FALSE(Timer().isActive());
    model.SetEnabled(true);
    EXPECT_TRUE(Timer().isActive());
    EXPECT_EQ(Timer().interval(), 4);
    model.SetInterval(361);
    EXPECT_EQ(Timer().interval(), 361);
    model.SetEnabled(false);
    EXPECT_FALSE(Timer().isActive());
}

TEST_F(TimerBindingTest, AnIntervalOfZeroOrLessTicksOncePerTurnOfTheEventLoop) {
    for (const int interval : {0, -5}) {
        ticks = 0;
        model.SetInterval(interval);
        model.SetEnabled(true);
        // Both 0 and -5 reach Qt as 0, an interval that fires whenever the event loop has handled
        // its waiting events.
        EXPECT_EQ(Timer().interval(), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(ticks, 1);
        // Switched off again so that the next interval starts from a stopped timer.
        model.SetEnabled(false);
    }
}

TEST(FoldPanel, StartsUnfoldedAndFoldsToItsBar) {
    ui::FoldPanel panel{195, 436};
    panel.resize(panel.sizeHint().width(), 600);
    // The body counts as visible only while its parent is shown, so the panel must be shown before
    // folding is checked.
    panel.show();
    EXPECT_FALSE(panel.Folded());
    EXPECT_EQ(panel.Body().width(), 195);
    panel.SetFolded(true);
    EXPECT_FALSE(panel.Body().isVisible());
    EXPECT_LT(panel.sizeHint().width(), 20);
    panel.SetFolded(false);
    EXPECT_TRUE(panel.Body().isVisible());
}

} // namespace
