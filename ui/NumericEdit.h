#pragma once

#include "toolkit/NumericEditModel.h"
#include "toolkit/Services.h"
#include "ui/ViewConnection.h"

#include <QLineEdit>

namespace ui {

// A numeric field showing a toolkit::NumericEditModel. What the user types becomes the
// model's text; leaving the field for another control of the window runs the
// model's Leave (range check, then exit handler), and so does Enter, which
// commits the field without leaving it; text that shows no number gives the
// standard conversion message.
class NumericEdit : public QLineEdit {
public:
    NumericEdit(toolkit::NumericEditModel& model, toolkit::MessageService& messages,
                QWidget* parent = nullptr);

    // Lets only digits, one leading sign and one decimal point be typed.
    void SetNumbersOnly();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    toolkit::NumericEditModel& model_;
    toolkit::MessageService& messages_;
    ViewConnection link_;
};

} // namespace ui
