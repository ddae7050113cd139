#pragma once

#include "cli/CliOptions.h"
#include "core/Simulator.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cli {

// Message boxes become errors: the first one shown is kept for the caller.
class CliMessages : public platform::MessageService {
public:
    void Show(platform::MessageKind kind, const std::string& caption, const std::string& text) override;
    std::optional<std::string> Take();

private:
    std::optional<std::string> text_;
};

// A colour dialog that accepts the colour the command line asked for.
class CliColours : public platform::ColourDialogService {
public:
    std::optional<std::uint32_t> PickColour(std::uint32_t initial) override;
    void Answer(std::uint32_t colour) { answer_ = colour; }

private:
    std::optional<std::uint32_t> answer_;
};

// Nothing to wait for and no window to repaint.
class CliEvents : public platform::EventService {
public:
    void Pause(int) override {}
    void ProcessPendingEvents() override {}
};

// A simulator started exactly as the program starts, driven through the same
// control models and handlers as its windows.
class CliSession {
public:
    explicit CliSession(std::optional<std::uint64_t> seed);

    // Acts as the matching control would; throws UsageError when the value is
    // one the control cannot take or the program refuses the action.
    void Apply(const Action& action);
    const core::Simulator& Sim() const { return sim_; }
    core::Simulator& Sim() { return sim_; }

private:
    void SetSlider(platform::SlideBarModel& slider, const Action& action);
    void TypeAndLeave(platform::NumericEditModel& field, const Action& action, const std::string& text);
    void RunSweep(const Action& action);
    void ThrowIfRefused(const std::string& option);

    CliMessages messages_;
    CliColours colours_;
    CliEvents events_;
    platform::Services services_{messages_, colours_, events_};
    platform::SettingsStore settings_{""}; // the command line never touches the user's settings
    core::Simulator sim_;
};

} // namespace cli
