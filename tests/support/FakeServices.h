#pragma once

#include "platform/Services.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Records every message box instead of showing it.
class RecordingMessages : public platform::MessageService {
public:
    struct Message {
        platform::MessageKind kind;
        std::string caption;
        std::string text;
    };
    void Show(platform::MessageKind kind, const std::string& caption, const std::string& text) override {
        shown.push_back({kind, caption, text});
    }
    std::vector<Message> shown;
};

// Answers colour dialogs from a queue; an empty queue cancels. Remembers what each dialog opened on.
class ScriptedColours : public platform::ColourDialogService {
public:
    std::optional<std::uint32_t> PickColour(std::uint32_t initial) override {
        openedOn.push_back(initial);
        if (answers.empty()) return std::nullopt;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::uint32_t>> answers;
    std::vector<std::uint32_t> openedOn;
};

// Never blocks; counts what was asked.
class CountingEvents : public platform::EventService {
public:
    void Pause(int milliseconds) override { paused.push_back(milliseconds); }
    void ProcessPendingEvents() override { ++processed; }
    std::vector<int> paused;
    int processed = 0;
};

// The three together, for building a simulator in a test.
struct FakeServices {
    RecordingMessages messages;
    ScriptedColours colours;
    CountingEvents events;
    platform::Services services{messages, colours, events};
};

} // namespace testsupport
