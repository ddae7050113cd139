#pragma once

#include "ui/DialogWindow.h"

namespace controllers {
class DisplayOptions;
}

namespace ui {

// The options dialog ("Options") over its model: crystal and beam size, "Only
// Detected Reflections", mouse sensitivity, background colour of the views,
// animation speed and the colour reset. Its controls act at once.
class OptionsDialog : public DialogWindow {
    Q_OBJECT
public:
    OptionsDialog(controllers::DisplayOptions& options, QWidget* parent);
};

} // namespace ui
