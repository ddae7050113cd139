#pragma once

#include "toolkit/NumericEditModel.h"
#include "ui/ViewConnection.h"

#include <QLineEdit>

namespace ui {

class SpinButton;

// A whole-number spin field showing a toolkit::SpinEditModel: a text field with spin
// buttons at its right end. Typing and the buttons change the model (which runs
// its change handler), as do the up and down keys; leaving the field brings the value into the range.
class SpinEdit : public QLineEdit {
public:
    explicit SpinEdit(toolkit::SpinEditModel& model, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One step up (+1) or down (−1) from the shown value, kept in the range.
    void Step(int delta);

    toolkit::SpinEditModel& model_;
    SpinButton* buttons_;
    ViewConnection link_;
};

} // namespace ui
