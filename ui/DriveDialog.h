#pragma once

#include "toolkit/Services.h"
#include "ui/DialogWindow.h"

namespace controllers {
class ReflectionDrive;
}

namespace ui {

// "Drive to hkl": three index fields, "Drive" and where the drive went or why it could not.
class DriveDialog : public DialogWindow {
    Q_OBJECT
public:
    DriveDialog(controllers::ReflectionDrive& drive, toolkit::MessageService& messages, QWidget* parent);
};

} // namespace ui
