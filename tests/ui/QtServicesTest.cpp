/*
 * Checks the Qt side of two services: the message box and the pump for waiting events. Both tests
 * queue a zero-time timer first and then make the call that runs events, so the timer's handler
 * runs inside that call. Its findings go into locals that are compared once the call has returned.
 */
#include "ui/QtServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct BoxCase {
    toolkit::MessageKind kind;
    QMessageBox::Icon icon;
};

class QtMessageServiceTest : public ::testing::TestWithParam<BoxCase> {};

// The box is modal: a zero-time timer, run by the box's own event loop, reads and closes it.
TEST_P(QtMessageServiceTest, ShowsAModalBoxWithTheKindsIconAndOneOkButton) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption, text;
    int buttons = 0;
    // The timer has to be queued before Show, which returns only after the box is closed. A failed
    // ASSERT leaves just this lambda, not the test.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        caption = box->windowTitle();
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        box->accept();
    });
    ui::QtServices qt;
    qt.services.Messages.Show(GetParam().kind, "Invalid Input!", "Enter a value from 4 to 60 Angstroms.");
    EXPECT_EQ(icon, GetParam().icon);
    EXPECT_EQ(caption, QStringLiteral("Invalid Input!"));
    EXPECT_EQ(text, QStringLiteral("Enter a value from 4 to 60 Angstroms."));
    EXPECT_EQ(buttons, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QtMessageServiceTest,
                         ::testing::Values(BoxCase{toolkit::MessageKind::Information,
                                                   QMessageBox::Information},
                                           BoxCase{toolkit::MessageKind::Warning, QMessageBox::Warning},
                                           BoxCase{toolkit::MessageKind::Error, QMessageBox::Critical}));

TEST(QtEventService, ProcessPendingEventsHandlesWhatIsWaiting) {
    ui::QtEventService events;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // The timer cannot fire by itself; its handler runs only when events are processed here.
    events.ProcessPendingEvents();
    EXPECT_TRUE(ran);
}

} // namespace
