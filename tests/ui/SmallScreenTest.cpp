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

// The program on a screen lower than its side panel and its frame, and narrower than its
// control strip: run with the display's pixels at twice their size (800 × 500), a little
// smaller still than a 1024 × 700 screen at 125 %.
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

TEST_F(SmallScreenTest, TheControlStripWrapsSoEveryGroupIsInSightWithoutAScrollBar) {
    EXPECT_LE(mainWindow.frameGeometry().width(), available.width());
    for (const QScrollBar* bar : mainWindow.findChildren<QScrollBar*>())
        EXPECT_FALSE(bar->orientation() == Qt::Horizontal && bar->isVisible());
    const QWidget& central = *mainWindow.centralWidget();
    for (const char* name : {"goniometerGroup", "detectorGroup", "sourceGroup", "ewaldGroup"}) {
        const QWidget* group = mainWindow.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(group, nullptr) << name;
        const QRect seen(group->mapTo(&central, QPoint()), group->size());
        EXPECT_TRUE(central.rect().contains(seen)) << name;
        EXPECT_TRUE(group->isVisible()) << name;
    }
}

TEST_F(SmallScreenTest, TheFrameWindowFitsOnTheScreenAndNeverCoversTheDialogs) {
    frameImage.showFrames.SetChecked(true);
    auto* window = mainWindow.findChild<ui::FrameWindow*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_LT(window->height(), frameImage.Frame().Size());
    EXPECT_TRUE(available.contains(window->geometry())) << window->geometry().y() << " " << window->height();
    EXPECT_GE(window->frameGeometry().top(), available.top());
    // A tool window of the main window rather than one always on top: a message box or a
    // dialog of the main window opens above it.
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_EQ(window->parentWidget(), &mainWindow);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace
