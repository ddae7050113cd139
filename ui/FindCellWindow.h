#pragma once

#include "ui/DialogWindow.h"

class QLabel;
class QListWidget;

namespace controllers {
class CellFinding;
}

namespace ui {

// "Find Cell…": indexes the recorded spots on "Find Cell" and shows the Niggli cell,
// the Bravais lattices it fits for the student to pick from, and, unless the crystal
// is hidden, how it compares with the true cell.
class FindCellWindow : public DialogWindow {
    Q_OBJECT
public:
    FindCellWindow(controllers::CellFinding& finding, QWidget* parent);

private:
    void ShowOutcome();

    controllers::CellFinding& finding_;
    QLabel* summary_;
    QListWidget* lattices_;
    QLabel* comparison_;
};

} // namespace ui
