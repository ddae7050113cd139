#pragma once

#include "platform/ControlModels.h"
#include "platform/ViewConnection.h"

#include <QComboBox>

namespace platform {

// A drop-down box with editable text showing a ComboBoxModel. Picking an entry
// selects it in the model, typing sets the model's text; both run its change
// handler. The field's background follows the model's colour once it has one.
class ComboBox : public QComboBox {
public:
    explicit ComboBox(ComboBoxModel& model, QWidget* parent = nullptr);

private:
    void Show();

    ComboBoxModel& model_;
    ViewConnection link_;
};

} // namespace platform
