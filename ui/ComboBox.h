#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QComboBox>

namespace ui {

// A drop-down box with editable text showing a toolkit::ComboBoxModel. Picking an entry
// selects it in the model, typing sets the model's text; both run its change
// handler. The field's background follows the model's colour once it has one.
class ComboBox : public QComboBox {
public:
    explicit ComboBox(toolkit::ComboBoxModel& model, QWidget* parent = nullptr);

private:
    void Show();

    toolkit::ComboBoxModel& model_;
    ViewConnection link_;
};

} // namespace ui
