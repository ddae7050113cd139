/*
 * Resizes a scroller along its scrolling direction, first too short for its content and then with
 * room to spare, and compares its outer size, viewport and scroll bar range. One loop body serves
 * both orientations, with small lambdas that translate along and across into width and height.
 */
#include "ui/OneWayScroller.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Across its scrolling direction the scroller keeps the content's minimum extent, with
// the scroll bar's room added while the content is cut, and taken away again once it fits.
TEST(OneWayScroller, KeepsTheContentWholeAcrossAndMakesRoomForTheBarOnlyWhileItIsCut) {
    const QSize contentMinimum(200, 150);
    const struct {
        const char* name;
        Qt::Orientation direction;
    } cases[] = {{"up and down", Qt::Vertical}, {"sideways", Qt::Horizontal}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto* content = new QWidget;
        content->setMinimumSize(contentMinimum);
        ui::OneWayScroller scroller(k.direction, content);
        scroller.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroller));
        const bool vertical = k.direction == Qt::Vertical;
        const auto along = [&](const QSize& s) { return vertical ? s.height() : s.width(); };
        const auto across = [&](const QSize& s) { return vertical ? s.width() : s.height(); };
        // Passes on the current extent across unchanged, so any change in it is the scroller's own
        // doing.
        const auto alongTo = [&](int length) {
            scroller.resize(vertical ? QSize(scroller.width(), length) : QSize(length, scroller.height()));
            QApplication::processEvents();
        };
        const QScrollBar& bar = vertical ? *scroller.verticalScrollBar() : *scroller.horizontalScrollBar();
        const int barRoom = vertical ? bar.sizeHint().width() : bar.sizeHint().height();

        // Scrolling up and down, this gives a height of 150 / 2 = 75, so the viewport must keep
        // its width of 200 beside the bar.
        alongTo(along(contentMinimum) / 2);
        EXPECT_EQ(across(scroller.size()), across(contentMinimum) + barRoom);
        EXPECT_EQ(across(scroller.viewport()->size()), across(contentMinimum));
        EXPECT_GT(bar.maximum(), 0);

        // Now 300 against the 150 needed: a bar maximum of 0 means nothing is left to scroll.
        alongTo(along(contentMinimum) * 2);
        EXPECT_EQ(across(scroller.size()), across(contentMinimum));
        EXPECT_EQ(across(scroller.viewport()->size()), across(contentMinimum));
        EXPECT_EQ(bar.maximum(), 0);
    }
}

} // namespace
