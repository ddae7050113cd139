#pragma once

#include "platform/NumericEditModel.h"
#include "platform/Services.h"
#include "platform/ViewConnection.h"

#include <QLineEdit>

namespace platform {

// A numeric field showing a NumericEditModel. What the user types becomes the
// model's text; leaving the field for another control of the window runs the
// model's Leave (range check, then exit handler), and text that shows no number
// gives the standard conversion message.
class NumericEdit : public QLineEdit {
public:
    NumericEdit(NumericEditModel& model, MessageService& messages, QWidget* parent = nullptr);

    // Lets only digits, one leading sign and one decimal point be typed.
    void SetNumbersOnly();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    NumericEditModel& model_;
    MessageService& messages_;
    ViewConnection link_;
};

} // namespace platform
