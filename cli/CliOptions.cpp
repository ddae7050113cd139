#include "cli/CliOptions.h"

#include "platform/NumericEditModel.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace cli {
namespace {

// Options that take a value; the others are flags.
constexpr std::array ValueOptions = {
    "--seed",
    "--cell",
    "--resolution",
    "--anode",
    "--wavelength-slider",
    "--two-theta",
    "--omega",
    "--phi",
    "--detector-slider",
    "--shutter",
    "--keep-open",
    "--only-detected",
    "--intensity",
    "--frame-size",
    "--frame-colour",
    "--ewald-scale",
    "--bump",
    "--sweep",
    "--json",
    "--frame",
};
constexpr std::array FlagOptions = {"--generate", "--reset-colours", "--points"};

bool Contains(const auto& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (Contains(FlagOptions, option)) {
            if (option == "--points")
                line.points = true;
            else
                line.actions.push_back({option, {}});
            continue;
        }
        if (!Contains(ValueOptions, option)) throw UsageError(option + ": unknown option");
        if (i + 1 >= args.size()) throw UsageError(option + ": missing value");
        const std::string& value = args[++i];
        if (option == "--seed") {
            std::uint64_t seed = 0;
            const auto r = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (r.ec != std::errc() || r.ptr != value.data() + value.size())
                throw UsageError(option + ": '" + value +
                                 "' is not a whole number from 0 to 18446744073709551615");
            line.seed = seed;
        } else if (option == "--json") {
            line.jsonPath = value;
        } else if (option == "--frame") {
            line.framePath = value;
        } else {
            line.actions.push_back({option, value});
        }
    }
    return line;
}

int ReadInteger(const std::string& option, const std::string& text, int min, int max) {
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty())
        throw UsageError(option + ": '" + text + "' is not a whole number");
    if (v < min || v > max)
        throw UsageError(option + ": " + text + " is outside " + std::to_string(min) + ".." +
                         std::to_string(max));
    return v;
}

double ReadNumber(const std::string& option, const std::string& text) {
    double v = 0;
    if (!platform::ParseNumber(text, v)) throw UsageError(option + ": '" + text + "' is not a finite number");
    return v;
}

std::vector<std::string> SplitList(const std::string& option, const std::string& text, std::size_t count) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != count)
        throw UsageError(option + ": expected " + std::to_string(count) + " comma-separated values, got '" +
                         text + "'");
    return parts;
}

bool ReadSwitch(const std::string& option, const std::string& text, const char* on, const char* off) {
    if (text == on) return true;
    if (text == off) return false;
    throw UsageError(option + ": '" + text + "' is neither " + on + " nor " + off);
}

std::uint32_t ReadColour(const std::string& option, const std::string& text) {
    unsigned rgb = 0;
    const bool ok = text.size() == 7 && text[0] == '#' &&
                    std::from_chars(text.data() + 1, text.data() + 7, rgb, 16).ptr == text.data() + 7;
    if (!ok) throw UsageError(option + ": '" + text + "' is not a colour of the form #RRGGBB");
    // #RRGGBB to $00BBGGRR.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

std::string UsageText() {
    return "Usage: ewaldlab-cli [OPTION]...\n"
           "Runs the EwaldLab simulator without a window. Options act in the order given.\n"
           "  --seed N                     fix the random generator so a run repeats\n"
           "  --cell a,b,c,alpha,beta,gamma  the direct cell (angstrom, degrees)\n"
           "  --resolution D               the resolution limit (angstrom)\n"
           "  --generate                   \"Update R.L.\"\n"
           "  --anode Ag|Mo|Cu|Co|Fe|Cr    pick the anode\n"
           "  --wavelength-slider P        wavelength slider, 1000..40000\n"
           "  --two-theta P, --omega P, --phi P   circle sliders, -180..180\n"
           "  --detector-slider P          detector distance slider, 0..200\n"
           "  --shutter open|closed        the shutter switch\n"
           "  --keep-open on|off           \"Keep Shutter Open\"\n"
           "  --only-detected on|off       \"Only Detected Reflections\"\n"
           "  --intensity S                intensity slider, 5..140\n"
           "  --frame-size N               frame-size slider, 3..6\n"
           "  --frame-colour #RRGGBB       frame background colour\n"
           "  --ewald-scale P              Ewald sphere scale slider, 1..15\n"
           "  --bump N                     press \"Bump Xtal\" N times\n"
           "  --reset-colours              \"Reset Reflection Colors\"\n"
           "  --sweep AXIS,2T,OMEGA,PHI,DIST,FRAMES,STEP   run a whole sweep (AXIS omega or phi)\n"
           "  --json FILE                  write the report (- for standard output)\n"
           "  --points                     list every lattice point in the report\n"
           "  --frame FILE.png             write the used square of the frame image\n";
}

} // namespace cli
