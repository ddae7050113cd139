// The man page of ewaldlab-cli is written by hand; these keep it in step with the option table.
#include "cli/OptionTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const char* path) {
    std::ifstream in(path);
    // This is a non-fatal check because fatal gtest assertions need a function returning void.
    // When the page can't be opened, the loop reads nothing and the caller gets an empty vector.
    EXPECT_TRUE(in) << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The line that opens an option's paragraph: "\fB\-\-omega\fR \fIP\fR".
std::string ManPageHeading(const cli::CliOption& option) {
    // Roff needs \- for a literal minus, so "--omega" has to appear in the page as "\-\-omega".
    const auto escaped = [](const std::string& text) {
        std::string out;
        for (const char c : text)
            out += c == '-' ? std::string("\\-") : std::string(1, c);
        return out;
    };
    std::string heading = "\\fB" + escaped(option.name) + "\\fR";
    // The value is tested by its first character, so an option without one holds an empty string,
    // not null.
    if (*option.value) heading += " \\fI" + escaped(option.value) + "\\fR";
    return heading;
}

TEST(ManPage, ListsEveryOptionWithItsValueInTheTablesOrderAndNoOther) {
    const std::vector<std::string> lines = Lines(EWALD_CLI_MAN_PAGE);
    std::vector<std::string> headings;
    bool inOptions = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each new section sets the flag afresh, so .TP paragraphs outside OPTIONS are not
        // collected.
        if (lines[i].starts_with(".SH")) inOptions = lines[i] == ".SH OPTIONS";
        if (inOptions && lines[i] == ".TP" && i + 1 < lines.size()) headings.push_back(lines[i + 1]);
    }
    std::vector<std::string> expected;
    for (const cli::CliOption& option : cli::CliOptions())
        expected.push_back(ManPageHeading(option));
    EXPECT_EQ(headings, expected);
}

TEST(ManPage, CarriesTheProjectsVersion) {
    const std::vector<std::string> lines = Lines(EWALD_CLI_MAN_PAGE);
    // Fatal, because lines[0] is read next.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with(".TH EWALDLAB\\-CLI 1 ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" \"EwaldLab " EWALD_VERSION "\" \"User Commands\"")) << lines[0];
}

} // namespace
