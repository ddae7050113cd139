#pragma once

#include "toolkit/Services.h"
#include "ui/DialogWindow.h"

namespace controllers {
class CellDialogModel;
}

namespace ui {

// The unit cell dialog ("Reciprocal Lattice") over its model: the direct cell
// and resolution limit to type, the reciprocal cell shown beside it, "Update
// R.L.", "Always Visible", the space group with "Show Absent", and the
// structure file. Closing it stores the values through the model.
class CellDialog : public DialogWindow {
    Q_OBJECT
public:
    CellDialog(controllers::CellDialogModel& model, toolkit::MessageService& messages, QWidget* parent);
};

} // namespace ui
