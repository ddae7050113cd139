#pragma once

#include "platform/DialogWindow.h"
#include "platform/Services.h"

namespace controls {

class TStrategy;

// The sweep dialog ("Automate Single Sweep") over its model: the start
// position, the "Scan" settings and the "GO!"/"STOP!" button.
class StrategyForm : public platform::DialogWindow {
    Q_OBJECT
public:
    StrategyForm(TStrategy& strategy, platform::MessageService& messages, QWidget* parent);
};

} // namespace controls
