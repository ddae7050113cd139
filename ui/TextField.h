#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QLineEdit>

#include <string>
#include <vector>

namespace ui {

// A one-line text field over a toolkit::TextModel: typing sets the model's
// text; `completions` are offered as the user types.
class TextField : public QLineEdit {
public:
    TextField(toolkit::TextModel& model, const std::vector<std::string>& completions,
              QWidget* parent = nullptr);

private:
    toolkit::TextModel& model_;
    ViewConnection link_;
};

} // namespace ui
