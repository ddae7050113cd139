#pragma once

#include "platform/DialogWindow.h"

namespace controls {

class TOptions;

// The options dialog ("Options") over its model: crystal and beam size, "Only
// Detected Reflections", mouse sensitivity, background colour of the views,
// animation speed and the colour reset. Its controls act at once.
class OptionsForm : public platform::DialogWindow {
    Q_OBJECT
public:
    OptionsForm(TOptions& options, QWidget* parent);
};

} // namespace controls
