/*
 * Lays out the sweep dialog at fixed pixel positions over the models of TStrategy. AddField makes
 * each caption and number field as a pair, and the scan settings sit in a group box of their own.
 * The form starts nothing itself: the button works on ScanButton, whose click TStrategy handles.
 */
#include "controls/StrategyForm.h"

#include "controls/Strategy.h"
#include "platform/CheckButton.h"
#include "platform/FixedLayout.h"
#include "platform/ModelButton.h"
#include "platform/NumericEdit.h"

#include <QGroupBox>

namespace controls {
namespace {

using platform::Place;

// A field for numbers only, with its caption right-aligned before it.
void AddField(QWidget* parent, const QString& caption, bool symbol, platform::NumericEditModel& model,
              const char* name, const QRect& where, platform::MessageService& messages) {
    // The caption's place is derived from the field's: for a field at x 88 it spans 8 to 84,
    // leaving a gap of 4. A field therefore needs x of at least 80 to keep its caption inside the
    // parent.
    const QRect captionRect(where.x() - 80, where.y(), 76, where.height());
    if (symbol) {
        platform::AddSymbolLabel(parent, caption, captionRect, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        auto* label = new QLabel(caption, parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(captionRect);
    }
    Place(new platform::NumericEdit(model, messages, parent), name, where)->SetNumbersOnly();
}

} // namespace

// The callbacks capture `strategy` by reference and the controls hold its models, so it must
// outlive the dialog.
StrategyForm::StrategyForm(TStrategy& strategy, platform::MessageService& messages, QWidget* parent)
    : DialogWindow(
          strategy.Window, [&strategy] { strategy.Window.Hide(); }, QStringLiteral("Automate Single Sweep"),
          QSize(296, 173), parent) {
    setObjectName(QStringLiteral("Strategy"));

    AddField(this, QStringLiteral("2θ"), true, strategy.E_2T, "E_2T", {88, 8, 56, 21}, messages);
    AddField(this, QStringLiteral("ω"), true, strategy.E_Omega, "E_Omega", {88, 34, 56, 21}, messages);
    AddField(this, QStringLiteral("φ"), true, strategy.E_Phi, "E_Phi", {88, 60, 56, 21}, messages);
    AddField(this, QStringLiteral("Detector /mm"), false, strategy.E_Detector, "E_Detector", {88, 86, 56, 21},
             messages);
    AddField(this, QStringLiteral("Time / ms"), false, strategy.E_Interval, "E_Interval", {88, 112, 56, 21},
             messages);

    // Children of the group box are placed relative to it: x 10, y 20 inside is x 164, y 24 in the
    // dialog.
    auto* scan = Place(new QGroupBox(QStringLiteral("Scan"), this), "GroupBox1", {154, 4, 134, 126});
    // Both radio buttons call SelectScan, which sets the two models together, so picking one
    // always clears the other.
    Place(new platform::RadioButton(
              strategy.cb_Omega, QStringLiteral("Omega"), [&strategy] { strategy.SelectScan(true); }, scan),
          "cb_Omega", {10, 20, 60, 17});
    Place(new platform::RadioButton(
              strategy.cb_Phi, QStringLiteral("Phi"), [&strategy] { strategy.SelectScan(false); }, scan),
          "cb_Phi", {74, 20, 52, 17});
    AddField(scan, QStringLiteral("No. of Frames"), false, strategy.E_NumFrames, "E_NumFrames",
             {82, 47, 46, 21}, messages);
    AddField(scan, QStringLiteral("Step Size / °"), false, strategy.E_StepSize, "E_StepSize",
             {82, 75, 46, 21}, messages);

    Place(new platform::PushButton(strategy.ScanButton, this), "ScanButton", {154, 138, 134, 27});
}

} // namespace controls
