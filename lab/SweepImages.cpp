#include "lab/SweepImages.h"

#include "foundation/OutputFile.h"

#include <cstdio>
#include <utility>

namespace lab {

using experiment::Circle;

SweepImages::SweepImages(const experiment::ExperimentModel& model, const experiment::CircleAngles& start,
                         const crystal::ReciprocalLattice& lattice, Circle circle, double step, int frames,
                         std::string folder, std::uint64_t seed, int firstNumber)
    : imager_(
          imaging::SetupSweep(model, start, lattice, experiment::ScanOf(model, start, circle, step, frames)),
          imaging::PhysicalDetectorOf(model), seed),
      goniometer_(experiment::GoniometerOf(model, start)), folder_(std::move(folder)),
      firstNumber_(firstNumber) {}

std::string SweepImages::FramePath(int index) const {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.cbf", firstNumber_ + index);
    return folder_ + "/" + name;
}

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
