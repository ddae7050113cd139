#pragma once

#include "cli/CliOptions.h"
#include "cli/LongWork.h"
#include "lab/CrystalDraft.h"
#include "lab/Laboratory.h"

#include <any>
#include <map>
#include <optional>
#include <string>

namespace cli {

// The options acting on a laboratory, and the crystal they type before "Update R.L."
// generates it.
class CliSession {
public:
    explicit CliSession(lab::Laboratory& lab, WorkWatch watch = {});

    // Throws UsageError when the action's value is not one the program can take.
    void Check(const Action& action);
    // Acts as the program would; throws UsageError when the value is not one the program can
    // take or the program refuses the action.
    void Apply(const Action& action);

    const lab::Laboratory& Lab() const { return lab_; }
    lab::Laboratory& Lab() { return lab_; }
    lab::CrystalDraft& Draft() { return draft_; }
    // Throws the program's refusal of `option`'s action as a UsageError, telling which typed
    // values their fields rounded; nothing without a refusal.
    void ThrowIfRefused(const std::string& option, const std::optional<std::string>& refusal) const;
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
    lab::Laboratory& lab_;
    lab::CrystalDraft draft_;
};

} // namespace cli
