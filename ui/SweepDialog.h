#pragma once

#include "toolkit/Services.h"
#include "ui/DialogWindow.h"

namespace controllers {
class Sweep;
} // namespace controllers

namespace ui {

// The sweep dialog ("Automate Single Sweep") over its model: the start
// position, the "Scan" settings, the "GO!"/"STOP!" button, and "Suggest" with
// its frame budget and what the suggested sweep would record.
class SweepDialog : public DialogWindow {
    Q_OBJECT
public:
    SweepDialog(controllers::Sweep& sweep, toolkit::MessageService& messages, QWidget* parent);
};

} // namespace ui
