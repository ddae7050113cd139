#pragma once

#include "platform/ControlModels.h"
#include "platform/ViewConnection.h"

#include <QLabel>

namespace platform {

// A label showing a TextModel: its text, enabled state and hint.
class TextLabel : public QLabel {
public:
    explicit TextLabel(TextModel& model, QWidget* parent = nullptr);

private:
    TextModel& model_;
    ViewConnection link_;
};

} // namespace platform
