#include "cli/CliSession.h"

#include "cli/OptionTable.h"
#include "toolkit/NumericEditModel.h"

namespace cli {

void CliMessages::Show(toolkit::MessageKind, const std::string&, const std::string& text) {
    if (!text_) text_ = text;
}

std::optional<std::string> CliMessages::Take() {
    std::optional<std::string> text;
    text.swap(text_);
    return text;
}

std::optional<toolkit::Rgb> CliColours::PickColour(toolkit::Rgb) {
    std::optional<toolkit::Rgb> answer;
    answer.swap(answer_);
    return answer;
}

CliSession::CliSession(std::optional<std::uint64_t> seed, WorkWatch watch)
    : watch_(std::move(watch)), sim_(services_, settings_, seed) {}

void CliSession::NoteRounding(const std::string& option, const std::string& typed, const std::string& shown) {
    roundings_ += (roundings_.empty() ? " (" : "; ") + option + " " + typed + " was rounded to " + shown;
}

void CliSession::ThrowIfRefused(const std::string& option) {
    if (const auto message = messages_.Take())
        throw UsageError(option + ": " + *message + (roundings_.empty() ? "" : roundings_ + ")"));
}

void CliSession::KeepStructure(const Action& action, engine::CrystalStructure structure) {
    checkedStructures_.insert_or_assign(&action, std::move(structure));
}

std::optional<engine::CrystalStructure> CliSession::TakeStructure(const Action& action) {
    const auto kept = checkedStructures_.find(&action);
    if (kept == checkedStructures_.end()) return std::nullopt;
    std::optional<engine::CrystalStructure> structure = std::move(kept->second);
    checkedStructures_.erase(kept);
    return structure;
}

void CliSession::Warn(const std::string& text) const {
    if (watch_.log) *watch_.log << "ewaldlab-cli: warning: " << text << "\n";
}

namespace {

// Runs the option's check, or its action when `act` is true; a number no field can show is bad input.
void Run(CliSession& session, const Action& action, bool act) {
    const CliOption* option = FindOption(action.option);
    if (!option || !option->run) throw UsageError(action.option + ": unknown option");
    try {
        option->run(session, action, act);
    } catch (const toolkit::ConversionError& e) {
        throw UsageError(action.option + ": " + e.what());
    }
}

} // namespace

void CliSession::Check(const Action& action) {
    Run(*this, action, false);
}

void CliSession::Apply(const Action& action) {
    Run(*this, action, true);
    ThrowIfRefused(action.option);
}

} // namespace cli
