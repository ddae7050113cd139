#pragma once

#include "ui/DialogWindow.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace controllers {
class AnswerChecking;
}

namespace ui {

// "Check My Answer…": the student's cell, with or without its Bravais lattice, and
// the verdict on "Check".
class AnswerDialog : public DialogWindow {
    Q_OBJECT
public:
    AnswerDialog(controllers::AnswerChecking& checking, QWidget* parent);

private:
    void CheckAnswer();

    controllers::AnswerChecking& checking_;
    QComboBox* lattice_;
    std::array<QLineEdit*, 6> parameters_;
    QLabel* verdict_;
};

} // namespace ui
