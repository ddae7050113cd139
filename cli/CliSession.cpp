#include "cli/CliSession.h"

#include "cli/OptionTable.h"

namespace cli {

void CliMessages::Show(toolkit::MessageKind, const std::string&, const std::string& text) {
    if (!text_) text_ = text;
}

std::optional<std::string> CliMessages::Take() {
    std::optional<std::string> text;
    text.swap(text_);
    return text;
}

std::optional<scene::Rgb> CliColours::PickColour(scene::Rgb) {
    std::optional<scene::Rgb> answer;
    answer.swap(answer_);
    return answer;
}

CliSession::CliSession(std::optional<std::uint64_t> seed) : sim_(services_, settings_, seed) {}

void CliSession::ThrowIfRefused(const std::string& option) {
    if (const auto message = messages_.Take()) throw UsageError(option + ": " + *message);
}

void CliSession::Check(const Action& action) {
    const CliOption* option = FindOption(action.option);
    if (!option || !option->run) throw UsageError(action.option + ": unknown option");
    option->run(*this, action, false);
}

void CliSession::Apply(const Action& action) {
    const CliOption* option = FindOption(action.option);
    if (!option || !option->run) throw UsageError(action.option + ": unknown option");
    option->run(*this, action, true);
    ThrowIfRefused(action.option);
}

} // namespace cli
