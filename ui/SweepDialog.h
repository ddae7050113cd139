#pragma once

#include "toolkit/Services.h"
#include "ui/DialogWindow.h"

namespace controllers {
class Sweep;
}

namespace ui {

// The sweep dialog ("Automate Single Sweep") over its model: the start
// position, the "Scan" settings and the "GO!"/"STOP!" button.
class SweepDialog : public DialogWindow {
    Q_OBJECT
public:
    SweepDialog(controllers::Sweep& sweep, toolkit::MessageService& messages, QWidget* parent);
};

} // namespace ui
