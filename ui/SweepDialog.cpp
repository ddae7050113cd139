/*
 * Builds a fixed-size dialog whose fields, radio buttons, push buttons and outcome text are each
 * bound to a member of the sweep controller. All the work happens in the constructor; afterwards
 * the bound widgets and the callbacks carry input to the controller. Both keep references into the
 * controller, so it must outlive the dialog.
 */
#include "ui/SweepDialog.h"

#include "controllers/Sweep.h"
#include "ui/CheckButton.h"
#include "ui/FixedLayout.h"
#include "ui/ModelButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextLabel.h"

#include <QGroupBox>

namespace ui {
namespace {

// A field for numbers only, with its caption right-aligned before it.
void AddField(QWidget* parent, const QString& caption, bool symbol, toolkit::NumericEditModel& model,
              const char* name, const QRect& where, toolkit::MessageService& messages) {
    // The caption ends 4 pixels before the field: with the field at x 88 it covers 8 to 83. A
    // field placed left of x 80 would push its caption past the parent's edge.
    const QRect captionRect(where.x() - 80, where.y(), 76, where.height());
    if (symbol) {
        AddSymbolLabel(parent, caption, captionRect, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        auto* label = new QLabel(caption, parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(captionRect);
    }
    // `where` counts from the parent's corner, so fields inside a group box use the group's
    // coordinates.
    Place(new NumericEdit(model, messages, parent), name, where)->SetNumbersOnly();
}

} // namespace

// The callback hides the window through its model instead of acting on the widget.
SweepDialog::SweepDialog(controllers::Sweep& sweep, toolkit::MessageService& messages, QWidget* parent)
    : DialogWindow(
          sweep.window, [&sweep] { sweep.window.Hide(); }, QStringLiteral("Automate Single Sweep"),
          QSize(296, 243), parent) {
    setObjectName(QStringLiteral("sweepDialog"));

    AddField(this, QStringLiteral("2θ"), true, sweep.twoThetaField, "twoThetaField", {88, 8, 56, 21},
             messages);
    AddField(this, QStringLiteral("ω"), true, sweep.omegaField, "omegaField", {88, 34, 56, 21}, messages);
    AddField(this, QStringLiteral("φ"), true, sweep.phiField, "phiField", {88, 60, 56, 21}, messages);
    AddField(this, QStringLiteral("Detector /mm"), false, sweep.detectorField, "detectorField",
             {88, 86, 56, 21}, messages);
    AddField(this, QStringLiteral("Time / ms"), false, sweep.intervalField, "intervalField",
             {88, 112, 56, 21}, messages);

    auto* scan = Place(new QGroupBox(QStringLiteral("Scan"), this), "scanGroup", {154, 4, 134, 126});
    // Both radio buttons report through SelectScan, with true for omega and false for phi.
    Place(new RadioButton(
              sweep.omegaScan, QStringLiteral("Omega"), [&sweep] { sweep.SelectScan(true); }, scan),
          "omegaScan", {10, 20, 60, 17});
    Place(new RadioButton(
              sweep.phiScan, QStringLiteral("Phi"), [&sweep] { sweep.SelectScan(false); }, scan),
          "phiScan", {74, 20, 52, 17});
    // In dialog coordinates this field ends at 154 + 82 + 46 = 282, inside the group's right edge
    // at 288.
    AddField(scan, QStringLiteral("No. of Frames"), false, sweep.frameCountField, "frameCountField",
             {82, 47, 46, 21}, messages);
    AddField(scan, QStringLiteral("Step Size / °"), false, sweep.stepField, "stepField", {82, 75, 46, 21},
             messages);

    Place(new PushButton(sweep.goButton, this), "goButton", {154, 138, 134, 27})->UnderlineFirstLetter();

    AddField(this, QStringLiteral("Frame budget"), false, sweep.frameBudgetField, "frameBudgetField",
             {88, 176, 56, 21}, messages);
    Place(new PushButton(sweep.suggestButton, this), "suggestButton", {154, 173, 134, 27});
    auto* outcome =
        Place(new TextLabel(sweep.suggestionOutcome, this), "suggestionOutcome", {8, 204, 280, 34});
    // Wrapping lets an outcome wider than the label's 280 pixels run on to another line.
    outcome->setWordWrap(true);
}

} // namespace ui
