/*
 * Turns the argument list into a CommandLine and reads the text of single values. ParseCommandLine
 * walks the arguments once: options for the seed, the outputs, the report and the answer fill
 * fields, where a repeated option replaces the earlier value, and the others are queued as actions
 * in the order given. Action values stay unread text at this stage. Once all arguments are read,
 * the output paths are compared with each other. Bad input leaves as a UsageError that starts with
 * the option's name, so callers need only that one type to report it.
 */
#include "cli/CliOptions.h"

#include "cli/OptionTable.h"
#include "foundation/NumberFormat.h"
#include "reflections/ReflectionExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <utility>

namespace cli {

namespace {

// Standard output matches only itself. Other paths are made absolute and normalised first, so
// out.json and ./out.json count as one file even before it exists. The overloads with an error
// code keep a path that cannot be resolved from throwing a filesystem error here.
bool SameFile(const std::string& a, const std::string& b) {
    if (a == "-" || b == "-") return a == b;
    std::error_code ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(a, ignored), ignored) ==
           std::filesystem::weakly_canonical(std::filesystem::absolute(b, ignored), ignored);
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        const CliOption* known = FindOption(option);
        if (!known) throw UsageError(option + ": unknown option");
        // An empty value text in the table entry marks an option that stands alone, so the next
        // argument is left for the next round.
        if (!*known->value) {
            if (option == "--points")
                line.points = true;
            else if (option == "--find-cell")
                line.findCell = true;
            else
                line.actions.push_back({option, {}});
            continue;
        }
        // The next argument is taken as the value whatever it looks like, even if it starts with
        // dashes, and the extra step of i keeps it from being read as an option.
        if (i + 1 >= args.size()) throw UsageError(option + ": missing value");
        const std::string& value = args[++i];
        if (option == "--seed") {
            std::uint64_t seed = 0;
            // Parsing may stop early without an error, as in 12x, so the end position is checked
            // too. An empty text, a sign, a leading blank or a number beyond 64 bits is refused.
            const auto r = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (r.ec != std::errc() || r.ptr != value.data() + value.size())
                throw UsageError(option + ": '" + value +
                                 "' is not a whole number from 0 to 18446744073709551615");
            line.seed = seed;
        } else if (option == "--json") {
            line.jsonPath = value;
        } else if (option == "--frame") {
            line.framePath = value;
        } else if (option == "--reflections") {
            line.reflectionsPath = value;
        } else if (option == "--save") {
            line.savePath = value;
        } else if (option == "--hkl") {
            // Two files cannot both go to standard output.
            if (value == "-") throw UsageError(option + ": writes two files, so it needs a file name, not -");
            line.hklPath = value;
        } else if (option == "--mtz") {
            line.mtzPath = value;
        } else if (option == "--images") {
            line.imagesFolder = value;
        } else if (option == "--answer") {
            // Read here only for its checks, so that a malformed answer is refused before any work
            // starts. The text is kept and read again when the report is made.
            ReadAnswer(option, value);
            line.answer = value;
        } else {
            line.actions.push_back({option, value});
        }
    }
    // The second would silently overwrite the first.
    const std::optional<std::string> insPath =
        line.hklPath ? std::optional(reflections::InstructionsPathBeside(*line.hklPath)) : std::nullopt;
    // The --hkl option appears twice because it also writes the instructions file, whose path is
    // derived from its own. An output that was not asked for has an empty optional and is passed
    // over below.
    const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
        {"--json", &line.jsonPath}, {"--frame", &line.framePath}, {"--reflections", &line.reflectionsPath},
        {"--hkl", &line.hklPath},   {"--hkl", &insPath},          {"--mtz", &line.mtzPath},
        {"--save", &line.savePath}};
    // Compares each pair once. The message follows the order of this table, not of the command
    // line: with --mtz x --json x it says that x, given to --mtz, is also the --json output.
    for (std::size_t later = 1; later < std::size(outputs); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const auto& [laterOption, laterPath] = outputs[later];
            const auto& [earlierOption, earlierPath] = outputs[earlier];
            if (*laterPath && *earlierPath && SameFile(**earlierPath, **laterPath))
                throw UsageError(std::string(laterOption) + ": '" + **laterPath + "' is also the " +
                                 earlierOption + " output");
        }
    return line;
}

// Whole numbers are written as the other numbers are (blanks around, one
// sign), with nothing after the point.
int ReadInteger(const std::string& option, const std::string& text, int min, int max) {
    double v = 0;
    if (!foundation::ParseNumber(text, v) || v != std::trunc(v))
        throw UsageError(option + ": '" + text + "' is not a whole number");
    // Both bounds are allowed values. They are tested on the double because converting one that
    // does not fit an int is undefined, so the cast must come after this check.
    if (v < min || v > max)
        throw UsageError(option + ": " + text + " is outside " + std::to_string(min) + ".." +
                         std::to_string(max));
    return static_cast<int>(v);
}

double ReadNumber(const std::string& option, const std::string& text) {
    double v = 0;
    if (!foundation::ParseNumber(text, v))
        throw UsageError(option + ": '" + text + "' is not a finite number");
    return v;
}

// Empty pieces are kept and counted: 1,,3 gives three parts with an empty one in the middle, and
// an empty text gives one empty part. Refusing an empty part is left to whoever reads it.
std::vector<std::string> SplitList(const std::string& option, const std::string& text, std::size_t count) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For the last piece comma is npos, and npos minus start is still at least the length
        // left, so substr takes the rest. After a trailing comma start equals the size, which
        // substr accepts and answers with an empty piece.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != count)
        throw UsageError(option + ": expected " + std::to_string(count) + " comma-separated values, got '" +
                         text + "'");
    return parts;
}

// The number of commas decides the form: cF,5.64,5.64,5.64,90,90,90 has six, so its first piece
// must be a lattice symbol. Any other count is read as six plain numbers, and SplitList refuses it
// if it does not fit.
indexing::CellAnswer ReadAnswer(const std::string& option, const std::string& text) {
    const bool named = std::count(text.begin(), text.end(), ',') == 6;
    std::vector<std::string> parts = SplitList(option, text, named ? 7 : 6);
    indexing::CellAnswer answer;
    if (named) {
        answer.lattice = parts.front();
        if (!indexing::IsBravaisSymbol(answer.lattice))
            throw UsageError(option + ": '" + answer.lattice +
                             "' is not a Bravais lattice (aP, mP, mC, oP, oC, oI, "
                             "oF, tP, tI, hP, hR, cP, cI, cF)");
        // With the symbol gone, both forms leave six parts whose indices match those of
        // CellParameters.
        parts.erase(parts.begin());
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        answer.cell.*crystmath::CellParameters[i] = ReadNumber(option, parts[i]);
    return answer;
}

// The comparison is exact, so case and blanks matter.
bool ReadSwitch(const std::string& option, const std::string& text, const char* on, const char* off) {
    if (text == on) return true;
    if (text == off) return false;
    throw UsageError(option + ": '" + text + "' is neither " + on + " nor " + off);
}

foundation::Rgb ReadColour(const std::string& option, const std::string& text) {
    unsigned rgb = 0;
    // The length is tested first, which keeps the fixed end at 7 inside the text. Parsing must
    // reach that end, so #12G456 is refused, and six hexadecimal digits cannot overflow: #FF8000
    // gives 16744448.
    const bool ok = text.size() == 7 && text[0] == '#' &&
                    std::from_chars(text.data() + 1, text.data() + 7, rgb, 16).ptr == text.data() + 7;
    if (!ok) throw UsageError(option + ": '" + text + "' is not a colour of the form #RRGGBB");
    return {rgb};
}

} // namespace cli
