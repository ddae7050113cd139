/*
 * Names the image files of a sweep and writes them as CBF. NextFrameNumber scans a folder for the
 * number to continue from, which a caller can pass to SweepImages as its first number. The
 * constructor fixes the sweep's setup and goniometer once, and Write then combines them with one
 * simulated image and that frame's part of the scan.
 */
#include "lab/SweepImages.h"

#include "foundation/OutputFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace lab {

int NextFrameNumber(const std::string& folder) {
    constexpr std::string_view prefix = "frame_", suffix = ".cbf";
    // Past this a frame's number would not fit the name's int.
    constexpr std::size_t longestNumber = 9;
    int highest = 0;
    std::error_code error; // a folder that cannot be read holds no frames to keep
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The length test demands at least one character between prefix and suffix, so
        // "frame_.cbf" is passed over and the length computed below cannot wrap around.
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix))
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // Checked before std::stoi, which would throw on text without digits or a number too
        // large; nine digits give at most 999999999.
        if (digits.size() > longestNumber ||
            !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        highest = std::max(highest, std::stoi(digits));
    }
    // Gaps are not filled: a folder holding frames 3 and 7 gives 8.
    return highest + 1;
}

std::string FrameName(int number) {
    char name[32];
    // Five digits is a minimum width: 7 gives frame_00007.cbf, while 100000 gives
    // frame_100000.cbf, which the scan above still recognises.
    std::snprintf(name, sizeof name, "frame_%05d.cbf", number);
    return name;
}

using experiment::Circle;

// The scan, the setup and the goniometer all take the circles from `start`, so the model's circles
// may have moved on by the time this is built.
SweepImages::SweepImages(const experiment::ExperimentModel& model, const experiment::CircleAngles& start,
                         const crystal::ReciprocalLattice& lattice, Circle circle, double step, int frames,
                         std::string folder, std::uint64_t seed, int firstNumber)
    : imager_(
          imaging::SetupSweep(model, start, lattice, experiment::ScanOf(model, start, circle, step, frames)),
          imaging::PhysicalDetectorOf(model), seed),
      goniometer_(experiment::GoniometerOf(model, start)), folder_(std::move(folder)),
      firstNumber_(firstNumber) {}

std::string SweepImages::FramePath(int index) const {
    return folder_ + "/" + FrameName(firstNumber_ + index);
}

// The image is encoded fully in memory before the file is touched, so an encoding failure returns
// its reason and writes nothing. Exceptions of other types pass through to the caller.
std::optional<std::string> SweepImages::Write(const imaging::DetectorImage& image, int index) const {
    std::string bytes;
    try {
        const imaging::SweepSetup& setup = imager_.Setup();
        bytes =
            imaging::EncodeCbf(image, setup.beam, goniometer_, imager_.Detector(), setup.scan.Frame(index));
    } catch (const imaging::CbfEncodingError& e) {
        return e.what();
    }
    return foundation::WriteWholeFile(FramePath(index), std::move(bytes));
}

} // namespace lab
