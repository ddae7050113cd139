/*
 * Lays out three index fields, a drive button and an outcome text, each tied to a model owned by
 * the drive controller. The dialog keeps no state of its own, so what is typed and what came of it
 * live in those models.
 */
#include "ui/DriveDialog.h"

#include "controllers/ReflectionDrive.h"
#include "ui/FixedLayout.h"
#include "ui/ModelButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextLabel.h"

namespace ui {

DriveDialog::DriveDialog(controllers::ReflectionDrive& drive, toolkit::MessageService& messages,
                         QWidget* parent)
    : DialogWindow(
          drive.window, [&drive] { drive.window.Hide(); }, QStringLiteral("Drive to hkl"), QSize(320, 124),
          parent) {
    setObjectName(QStringLiteral("driveDialog"));
    const struct {
        const char* caption;
        toolkit::NumericEditModel& field;
        const char* name;
    } indices[] = {
        {"h", drive.hField, "hField"}, {"k", drive.kField, "kField"}, {"l", drive.lField, "lField"}};
    // Each round places a caption and, 12 pixels on, its field. With a step of 70 the last field
    // spans 160 to 203, clear of the button at 224.
    int x = 8;
    for (const auto& index : indices) {
        AddLabel(this, QString::fromLatin1(index.caption), {x, 13});
        Place(new NumericEdit(index.field, messages, this), index.name, {x + 12, 10, 44, 21})
            ->SetNumbersOnly();
        x += 70;
    }
    Place(new PushButton(drive.driveButton, this), "driveButton", {224, 8, 88, 25});
    auto* outcome = Place(new TextLabel(drive.outcome, this), "driveOutcome", {8, 42, 304, 74});
    outcome->setWordWrap(true);
    outcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

} // namespace ui
