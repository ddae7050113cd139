#pragma once

#include "cli/CliOptions.h"
#include "cli/LongWork.h"
#include "simulator/Simulator.h"

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace cli {

// Message boxes become errors: the first one shown is kept for the caller.
class CliMessages : public toolkit::MessageService {
public:
    void Show(toolkit::MessageKind kind, const std::string& caption, const std::string& text) override;
    std::optional<std::string> Take();

private:
    std::optional<std::string> text_;
};

// No one answers a colour dialog without a window: it is cancelled.
class CliColours : public toolkit::ColourDialogService {
public:
    std::optional<foundation::Rgb> PickColour(foundation::Rgb) override { return std::nullopt; }
};

// Nothing to wait for and no window to repaint.
class CliEvents : public toolkit::EventService {
public:
    void Pause(int) override {}
    void ProcessPendingEvents() override {}
};

// A simulator started exactly as the program starts, driven through the same
// control models and handlers as its windows.
class CliSession {
public:
    explicit CliSession(std::optional<std::uint64_t> seed, WorkWatch watch = {});

    // Throws UsageError when the action's value is not one its control can take.
    void Check(const Action& action);
    // Acts as the matching control would; throws UsageError when the value is
    // one the control cannot take or the program refuses the action.
    void Apply(const Action& action);

    const simulator::Simulator& Sim() const { return sim_; }
    simulator::Simulator& Sim() { return sim_; }
    // Turns a message box the last action raised into a UsageError naming
    // `option`; it also tells which typed values their fields rounded.
    void ThrowIfRefused(const std::string& option);
    // Remembers that a field showed a typed value rounded to its decimals.
    void NoteRounding(const std::string& option, const std::string& typed, const std::string& shown);
    // What the check of `action` read from a file (a structure, an experiment), for acting
    // on it without reading the file again.
    template <class T> void Keep(const Action& action, T value) {
        checked_.insert_or_assign(&action, std::any(std::move(value)));
    }
    template <class T> std::optional<T> Take(const Action& action) {
        const auto kept = checked_.find(&action);
        if (kept == checked_.end()) return std::nullopt;
        std::optional<T> value;
        if (T* held = std::any_cast<T>(&kept->second)) value = std::move(*held);
        checked_.erase(kept);
        return value;
    }
    // Sweeps record their frames as detector images in `folder`, numbered on from sweep to sweep.
    void RecordImagesIn(std::string folder) { imagesFolder_ = std::move(folder); }
    const std::optional<std::string>& ImagesFolder() const { return imagesFolder_; }
    // One line on the log that does not stop the run.
    void Warn(const std::string& text) const;
    // Progress and Ctrl-C for work of `total` units.
    LongWork BeginWork(const std::string& option, long total, const std::string& units) const {
        return LongWork(watch_, option, total, units);
    }

private:
    WorkWatch watch_;
    std::string roundings_;
    std::map<const Action*, std::any> checked_;
    std::optional<std::string> imagesFolder_;
    CliMessages messages_;
    CliColours colours_;
    CliEvents events_;
    toolkit::SteadyClock clock_; // unused by the sweep, whose steps the tool runs itself
    toolkit::Services services_{messages_, colours_, events_, clock_};
    toolkit::SettingsStore settings_{""}; // the command line never touches the user's settings
    simulator::Simulator sim_;
};

} // namespace cli
