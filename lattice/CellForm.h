#pragma once

#include "platform/DialogWindow.h"
#include "platform/Services.h"

namespace lattice {

class TUnitCellForm;

// The unit cell dialog ("Reciprocal Lattice") over its model: the direct cell
// and resolution limit to type, the reciprocal cell shown beside it, "Update
// R.L." and "Always Visible". Closing it stores the values through the model.
class CellForm : public platform::DialogWindow {
    Q_OBJECT
public:
    CellForm(TUnitCellForm& form, platform::MessageService& messages, QWidget* parent);
};

} // namespace lattice
