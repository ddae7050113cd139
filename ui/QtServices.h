#pragma once

#include "toolkit/Services.h"

namespace ui {

// Modal message boxes with one OK button, over the active window.
class QtMessageService : public toolkit::MessageService {
public:
    void Show(toolkit::MessageKind kind, const std::string& caption, const std::string& text) override;
};

// A modal question box over the active window, Save the default button and Escape Cancel.
class QtQuestionService : public toolkit::QuestionService {
public:
    toolkit::SaveChoice AskToSave(const std::string& caption, const std::string& text) override;
};

// The standard colour dialog.
class QtColourDialogService : public toolkit::ColourDialogService {
public:
    std::optional<foundation::Rgb> PickColour(foundation::Rgb initial) override;
};

// Blocks the user-interface thread, or lets it handle what is waiting.
class QtEventService : public toolkit::EventService {
public:
    void Pause(int milliseconds) override;
    void ProcessPendingEvents() override;
};

// The services of the windowed program.
struct QtServices {
    QtMessageService messages;
    QtColourDialogService colours;
    QtEventService events;
    toolkit::SteadyClock clock;
    QtQuestionService questions;
    toolkit::Services services{messages, colours, events, clock, questions};
};

} // namespace ui
