#pragma once

#include "foundation/Rgb.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the simulation asks of its surroundings: message boxes, the question whether
// to save, the colour dialog, a blocking pause, a chance to repaint and the time. The windows supply real
// ones; tests and the command-line tool supply their own, so nothing blocks.
namespace toolkit {

// The caption of the program's message boxes.
inline constexpr const char* ApplicationTitle = "EwaldLab";

enum class MessageKind { Information, Warning, Error };

class MessageService {
public:
    virtual ~MessageService() = default;
    // A modal box with one OK button.
    virtual void Show(MessageKind kind, const std::string& caption, const std::string& text) = 0;
};

// The answers to "Save changes to the experiment?".
enum class SaveChoice { Save, Discard, Cancel };

class QuestionService {
public:
    virtual ~QuestionService() = default;
    // A modal question with Save, Discard and Cancel buttons; closing it cancels.
    virtual SaveChoice AskToSave(const std::string& caption, const std::string& text) = 0;
};

class ColourDialogService {
public:
    virtual ~ColourDialogService() = default;
    // Opens a colour dialog on `initial`; the accepted colour, or none when cancelled.
    virtual std::optional<foundation::Rgb> PickColour(foundation::Rgb initial) = 0;
};

class EventService {
public:
    virtual ~EventService() = default;
    // Blocks the user-interface thread.
    virtual void Pause(int milliseconds) = 0;
    // Handles the window messages waiting now (paints included).
    virtual void ProcessPendingEvents() = 0;
};

// The time the timers keep their pace by.
class ClockService {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~ClockService() = default;
    // Never goes back.
    virtual TimePoint Now() const = 0;
};

// The machine's steady clock.
class SteadyClock final : public ClockService {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

struct Services {
    MessageService& Messages;
    ColourDialogService& Colours;
    EventService& Events;
    ClockService& Clock;
    QuestionService& Questions;
};

// Runs an event handler. Text in a numeric field that shows no number stops the
// handler there and shows the standard conversion message.
void RunHandler(MessageService& messages, const std::function<void()>& handler);

} // namespace toolkit
