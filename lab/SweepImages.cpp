#include "lab/SweepImages.h"

#include "experiment/InstrumentKinematics.h"
#include "foundation/OutputFile.h"

#include <cstdio>
#include <utility>

namespace lab {

using experiment::Circle;

SweepImages::SweepImages(const experiment::ExperimentModel& model, const experiment::CircleAngles& start,
                         const crystal::ReciprocalLattice& lattice, Circle circle, double step, int frames,
                         std::string folder, std::uint64_t seed, int firstNumber)
    : imager_(imaging::SetupSweep(model, start, lattice, circle, step, frames), imaging::DetectorOf(model),
              seed),
      folder_(std::move(folder)), firstNumber_(firstNumber) {
    experiment::CircleAngles atOmegaZero = start;
    atOmegaZero.omega = 0;
    start_.wavelength = model.Source().wavelength;
    start_.omegaTurns = circle == Circle::Omega;
    start_.omega = start.omega;
    start_.phi = start.phi;
    start_.increment = step;
    start_.exposureTime = model.Imaging().exposureTime;
    start_.omegaAxis = experiment::CircleAxis(Circle::Omega, start, model.Crystal());
    start_.phiAxisAtOmegaZero = experiment::CircleAxis(Circle::Phi, atOmegaZero, model.Crystal());
}

std::string SweepImages::FramePath(int index) const {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.cbf", firstNumber_ + index);
    return folder_ + "/" + name;
}

imaging::FrameSettings SweepImages::Settings(int index) const {
    imaging::FrameSettings frame = start_;
    (frame.omegaTurns ? frame.omega : frame.phi) += index * frame.increment;
    return frame;
}

std::optional<std::string> SweepImages::Write(const imaging::DetectorImage& image, int index) const {
    std::string bytes;
    try {
        bytes = imaging::EncodeCbf(image, imager_.Detector(), Settings(index));
    } catch (const imaging::CbfEncodingError& e) {
        return e.what();
    }
    return foundation::WriteWholeFile(FramePath(index), std::move(bytes));
}

} // namespace lab
