#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QLabel>

namespace ui {

// A label showing a toolkit::TextModel: its text, enabled state and hint.
class TextLabel : public QLabel {
public:
    explicit TextLabel(toolkit::TextModel& model, QWidget* parent = nullptr);

private:
    toolkit::TextModel& model_;
    ViewConnection link_;
};

} // namespace ui
