#pragma once

#include "scene/Rgb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the simulation asks of its surroundings: message boxes, the colour
// dialog, a blocking pause and a chance to repaint. The windows supply real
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

class ColourDialogService {
public:
    virtual ~ColourDialogService() = default;
    // Opens a colour dialog on `initial`; the accepted colour, or none when cancelled.
    virtual std::optional<scene::Rgb> PickColour(scene::Rgb initial) = 0;
};

class EventService {
public:
    virtual ~EventService() = default;
    // Blocks the user-interface thread.
    virtual void Pause(int milliseconds) = 0;
    // Handles the window messages waiting now (paints included).
    virtual void ProcessPendingEvents() = 0;
};

struct Services {
    MessageService& Messages;
    ColourDialogService& Colours;
    EventService& Events;
};

// Runs an event handler. Text in a numeric field that shows no number stops the
// handler there and shows the standard conversion message.
void RunHandler(MessageService& messages, const std::function<void()>& handler);

} // namespace toolkit
