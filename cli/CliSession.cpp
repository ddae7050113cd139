#include "cli/CliSession.h"

#include "cli/OptionTable.h"

namespace cli {

CliSession::CliSession(lab::Laboratory& lab, WorkWatch watch) : watch_(std::move(watch)), lab_(lab) {
    draft_.Follow(lab_);
}

void CliSession::NoteRounding(const std::string& option, const std::string& typed, const std::string& shown) {
    roundings_ += (roundings_.empty() ? " (" : "; ") + option + " " + typed + " was rounded to " + shown;
}

void CliSession::ThrowIfRefused(const std::string& option, const std::optional<std::string>& refusal) const {
    if (refusal) throw UsageError(option + ": " + *refusal + (roundings_.empty() ? "" : roundings_ + ")"));
}

void CliSession::Warn(const std::string& text) const {
    if (watch_.log) *watch_.log << "ewaldlab-cli: warning: " << text << "\n";
}

namespace {

// Runs the option's check, or its action when `act` is true.
void Run(CliSession& session, const Action& action, bool act) {
    const CliOption* option = FindOption(action.option);
    if (!option || !option->run) throw UsageError(action.option + ": unknown option");
    option->run(session, action, act);
}

} // namespace

void CliSession::Check(const Action& action) {
    Run(*this, action, false);
}

void CliSession::Apply(const Action& action) {
    Run(*this, action, true);
    // A crystal an action defined otherwise (an experiment file) is the one typed on from.
    draft_.Follow(lab_);
}

} // namespace cli
