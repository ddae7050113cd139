/*
 * Implements the message, colour and event services with Qt's modal dialogs, thread sleep and
 * event loop.
 */
#include "platform/QtServices.h"

#include "platform/ColourValue.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QThread>

namespace platform {
namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    }
    // Reached only by a value outside the three kinds.
    return QMessageBox::NoIcon;
}

} // namespace

void QtMessageService::Show(MessageKind kind, const std::string& caption, const std::string& text) {
    QMessageBox box(IconOf(kind), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    // Returns only once the user has closed the box.
    box.exec();
}

std::optional<std::uint32_t> QtColourDialogService::PickColour(std::uint32_t initial) {
    const QColor colour = QColorDialog::getColor(ColourFromValue(initial), QApplication::activeWindow());
    // Cancelling the dialog yields an invalid colour.
    if (!colour.isValid()) return std::nullopt;
    return ValueFromColour(colour);
}

void QtEventService::Pause(int milliseconds) {
    // A negative pause would become a huge unsigned one, so it is skipped like zero.
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtEventService::ProcessPendingEvents() {
    // Handlers run inside this call, so state may have changed when it returns.
    QCoreApplication::processEvents();
}

} // namespace platform
