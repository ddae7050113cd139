/*
 * Implements the toolkit's service interfaces with Qt dialogs and event handling, so that code
 * written against those interfaces needs no Qt. Dialogs take the active window as parent and block
 * their caller until answered; their Qt results are translated back into toolkit or foundation
 * types.
 */
#include "ui/QtServices.h"

#include "ui/ColourValue.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QThread>

namespace ui {
namespace {

QMessageBox::Icon IconOf(toolkit::MessageKind kind) {
    switch (kind) {
    case toolkit::MessageKind::Information:
        return QMessageBox::Information;
    case toolkit::MessageKind::Warning:
        return QMessageBox::Warning;
    case toolkit::MessageKind::Error:
        return QMessageBox::Critical;
    }
    // Reached only for a value outside the three enumerators.
    return QMessageBox::NoIcon;
}

} // namespace

void QtMessageService::Show(toolkit::MessageKind kind, const std::string& caption, const std::string& text) {
    QMessageBox box(IconOf(kind), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

toolkit::SaveChoice QtQuestionService::AskToSave(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Save);
    // Escape and closing the box by its frame both count as Cancel, so dismissing the question
    // never discards changes.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return toolkit::SaveChoice::Save;
    case QMessageBox::Discard:
        return toolkit::SaveChoice::Discard;
    // Anything but an explicit Save or Discard is a Cancel.
    default:
        return toolkit::SaveChoice::Cancel;
    }
}

std::optional<foundation::Rgb> QtColourDialogService::PickColour(foundation::Rgb initial) {
    const QColor colour = QColorDialog::getColor(ToQColor(initial), QApplication::activeWindow());
    // Qt returns an invalid colour when the dialog is cancelled; the caller gets an empty
    // optional, distinct from any colour, black included.
    if (!colour.isValid()) return std::nullopt;
    return FromQColor(colour);
}

void QtEventService::Pause(int milliseconds) {
    // Zero and negative times return at once; cast to unsigned, a negative one would become a huge
    // sleep. No events are handled during the sleep.
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtEventService::ProcessPendingEvents() {
    // Handlers run inside this call, so the caller's state may have changed when it returns.
    QCoreApplication::processEvents();
}

} // namespace ui
