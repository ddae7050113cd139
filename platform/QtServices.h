#pragma once

#include "platform/Services.h"

namespace platform {

// Modal message boxes with one OK button, over the active window.
class QtMessageService : public MessageService {
public:
    void Show(MessageKind kind, const std::string& caption, const std::string& text) override;
};

// The standard colour dialog.
class QtColourDialogService : public ColourDialogService {
public:
    std::optional<std::uint32_t> PickColour(std::uint32_t initial) override;
};

// Blocks the user-interface thread, or lets it handle what is waiting.
class QtEventService : public EventService {
public:
    void Pause(int milliseconds) override;
    void ProcessPendingEvents() override;
};

// The services of the windowed program.
struct QtServices {
    QtMessageService messages;
    QtColourDialogService colours;
    QtEventService events;
    Services services{messages, colours, events};
};

} // namespace platform
