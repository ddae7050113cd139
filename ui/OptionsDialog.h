#pragma once

#include "ui/DialogWindow.h"

namespace toolkit {
class MessageService;
} // namespace toolkit

namespace controllers {
class ColourScheme;
class DisplayOptions;
} // namespace controllers

namespace ui {

// The options dialog ("Options") over its model: crystal and beam size, "Only
// Detected Reflections", mouse sensitivity, background colour of the views,
// animation speed, the colour reset, the colour-blind-safe colours and the detector images'
// mosaic spread. Its controls act at once.
class OptionsDialog : public DialogWindow {
    Q_OBJECT
public:
    OptionsDialog(controllers::DisplayOptions& options, controllers::ColourScheme& colours,
                  toolkit::MessageService& messages, QWidget* parent);
};

} // namespace ui
