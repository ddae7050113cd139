#pragma once

#include "toolkit/Services.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Records every message box instead of showing it.
class RecordingMessages : public toolkit::MessageService {
public:
    struct Message {
        toolkit::MessageKind kind;
        std::string caption;
        std::string text;
    };
    void Show(toolkit::MessageKind kind, const std::string& caption, const std::string& text) override {
        shown.push_back({kind, caption, text});
    }
    std::vector<Message> shown;
};

// Answers colour dialogs from a queue; an empty queue cancels. Remembers what each dialog opened on.
class ScriptedColours : public toolkit::ColourDialogService {
public:
    std::optional<foundation::Rgb> PickColour(foundation::Rgb initial) override {
        openedOn.push_back(initial);
        if (answers.empty()) return std::nullopt;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<foundation::Rgb>> answers;
    std::vector<foundation::Rgb> openedOn;
};

// Never blocks; counts what was asked.
class CountingEvents : public toolkit::EventService {
public:
    void Pause(int milliseconds) override { paused.push_back(milliseconds); }
    void ProcessPendingEvents() override { ++processed; }
    std::vector<int> paused;
    int processed = 0;
};

// Answers "Save changes…?" from a queue; an empty queue discards, as closing a window
// did before the question was asked. Remembers each question.
class ScriptedQuestions : public toolkit::QuestionService {
public:
    toolkit::SaveChoice AskToSave(const std::string&, const std::string& text) override {
        asked.push_back(text);
        if (answers.empty()) return toolkit::SaveChoice::Discard;
        const toolkit::SaveChoice answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<toolkit::SaveChoice> answers;
    std::vector<std::string> asked;
};

// A clock that moves only when told.
class ManualClock : public toolkit::ClockService {
public:
    TimePoint Now() const override { return now_; }
    void Advance(std::chrono::milliseconds by) { now_ += by; }

private:
    TimePoint now_{};
};

// The five together, for building a simulator in a test.
struct FakeServices {
    RecordingMessages messages;
    ScriptedColours colours;
    CountingEvents events;
    ManualClock clock;
    ScriptedQuestions questions;
    toolkit::Services services{messages, colours, events, clock, questions};
};

} // namespace testsupport
