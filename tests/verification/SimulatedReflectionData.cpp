// simulated-reflection-data: runs the command-line simulator's actions, then
// measures every reflection the data set recorded from a synthetic detector
// image of its spot, and writes the reflection files from those measurements.
//
// The spot images stand in for the detector images, which the program does not
// make yet: each is a Gaussian spot whose expected counts follow |F|² over a flat
// background, exposed with Poisson noise from a fixed seed. The measurements go
// through the program's own integration, accumulation and writers.
//
//   simulated-reflection-data STEM [ewaldlab-cli actions...]
// writes STEM.hkl, STEM.ins and STEM.mtz and prints the data set's counts.
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/OutputFiles.h"
#include "controllers/ReflectionExport.h"
#include "engine/FloatingPointEnvironment.h"
#include "engine/SpotIntegration.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int ImageEdge = 25;             // pixels
constexpr double SpotWidth = 1.2;         // Gaussian σ, pixels
constexpr double Background = 20;         // counts per pixel
constexpr double StrongestCounts = 2.0e5; // the strongest spot's expected counts

// One exposure of a spot of `expected` total counts centred in the image.
std::vector<std::int32_t> ExposeSpot(double expected, std::mt19937& noise) {
    std::vector<std::int32_t> counts(ImageEdge * ImageEdge);
    const double centre = ImageEdge / 2.0;
    for (int row = 0; row < ImageEdge; ++row)
        for (int col = 0; col < ImageEdge; ++col) {
            const double dc = col + 0.5 - centre, dr = row + 0.5 - centre;
            const double share = std::exp(-(dc * dc + dr * dr) / (2 * SpotWidth * SpotWidth)) /
                                 (2 * std::numbers::pi * SpotWidth * SpotWidth);
            const double mean = Background + expected * share;
            counts[static_cast<std::size_t>(row * ImageEdge + col)] =
                std::poisson_distribution<std::int32_t>(mean)(noise);
        }
    return counts;
}

} // namespace

int main(int argc, char** argv) {
    engine::SetFloatingPointEnvironment();
    if (argc < 2) {
        std::cerr << "usage: simulated-reflection-data STEM [ewaldlab-cli actions...]\n";
        return 2;
    }
    const std::string stem = argv[1];
    try {
        const cli::CommandLine line = cli::ParseCommandLine(std::vector<std::string>(argv + 2, argv + argc));
        cli::CliSession session(line.seed.value_or(1));
        for (const cli::Action& action : line.actions)
            session.Check(action);
        for (const cli::Action& action : line.actions)
            session.Apply(action);
        simulator::Simulator& sim = session.Sim();

        double strongest = 0;
        for (const std::size_t point : sim.DataSet().Points())
            strongest = std::max(strongest, sim.Lattice().Intensity(point).value_or(0));
        if (strongest <= 0) throw cli::UsageError("the lattice was not generated from a structure");
        std::mt19937 noise(2026);
        const engine::SpotRegion region{ImageEdge / 2.0, ImageEdge / 2.0, 3.5, 5.0, 9.0};
        for (const std::size_t point : sim.DataSet().Points()) {
            const double expected = StrongestCounts * *sim.Lattice().Intensity(point) / strongest;
            const std::vector<std::int32_t> image = ExposeSpot(expected, noise);
            const auto spot = engine::IntegrateSpot({ImageEdge, ImageEdge, image}, region);
            if (spot) sim.Measurements().Add(point, {spot->intensity, spot->sigma});
        }

        const engine::ReflectionData data = sim.ReflectionData();
        if (const auto refusal = controllers::ReflectionExportRefusal(data)) throw cli::UsageError(*refusal);
        cli::OutputFiles outputs;
        for (const controllers::ExportFile& file : controllers::ShelxExport(data, stem + ".hkl"))
            outputs.AddText("STEM", file.path, file.content);
        const controllers::ExportFile mtz = controllers::MtzExport(data, stem + ".mtz");
        outputs.AddText("STEM", mtz.path, mtz.content);
        outputs.WriteAll();

        const engine::CompletenessTally& tally = sim.Completeness().Tally();
        std::cout << "recorded " << sim.DataSet().Count() << "\nmeasured " << data.reflections.size()
                  << "\nunique_recorded " << tally.UniqueRecorded() << "\nunique_possible "
                  << tally.UniquePossible() << "\n";
    } catch (const cli::UsageError& e) {
        std::cerr << "simulated-reflection-data: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
