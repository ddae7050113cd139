#include "support/SimulatorFixture.h"
#include "ui/FrameWindow.h"
#include "ui/MainWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program on a screen lower than its side panel and its frame: run with the
// display's pixels at twice their size, as on a 1024 × 700 screen at 125 %.
class SmallScreenTest : public testsupport::SimulatorFixture {
protected:
    void SetUp() override {
        available = QGuiApplication::primaryScreen()->availableGeometry();
        if (available.height() >= 600) GTEST_SKIP() << "the screen is not small: " << available.height();
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }
    QRect available;
    ui::MainWindow mainWindow{sim};
};

TEST_F(SmallScreenTest, TheSidePanelScrollsAndItsButtonsKeepTheirSize) {
    const auto* found = mainWindow.findChild<QScrollArea*>(QStringLiteral("sidePanelScroller"));
    ASSERT_NE(found, nullptr);
    const QScrollArea& scroller = *found;
    QScrollBar& bar = *scroller.verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0);
    EXPECT_TRUE(bar.isVisible());
    const struct {
        const char* name;
        QSize size;
    } buttons[] = {{"cheatButton", {36, 25}}, {"bumpButton", {59, 25}}, {"bump1000Button", {70, 25}}};
    bar.setValue(bar.maximum());
    for (const auto& button : buttons) {
        const QWidget* widget = mainWindow.findChild<QWidget*>(QString::fromLatin1(button.name));
        ASSERT_NE(widget, nullptr) << button.name;
        EXPECT_EQ(widget->size(), button.size) << button.name;
        const QRect seen(widget->mapTo(scroller.viewport(), QPoint()), widget->size());
        EXPECT_TRUE(scroller.viewport()->rect().contains(seen)) << button.name;
    }
    // The panel keeps its width for its controls, the scroll bar beside them.
    EXPECT_EQ(scroller.viewport()->width(), 195);
}

TEST_F(SmallScreenTest, TheFrameWindowFitsOnTheScreen) {
    frameImage.showFrames.SetChecked(true);
    auto* window = mainWindow.findChild<ui::FrameWindow*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_LT(window->height(), frameImage.Frame().Size());
    EXPECT_TRUE(available.contains(window->geometry())) << window->geometry().y() << " " << window->height();
    EXPECT_GE(window->frameGeometry().top(), available.top());
}

} // namespace
