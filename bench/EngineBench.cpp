// Diffraction pass, lattice generation and "Bump 1000x", each beside the floor
// it is measured against.
#include "bench/EngineFloors.h"
#include "bench/ScriptedSimulator.h"
#include "scene/SceneBatches.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Simulators driven through the command-line actions, kept for the whole run.
simulator::Simulator& Session(const std::string& cell, bool exposed) {
    // Static, so a simulator outlives the benchmark call that built it and later calls reuse it
    // without repeating the set-up.
    static std::map<std::string, std::unique_ptr<bench::ScriptedSimulator>> sessions;
    // The exposure is part of the key because it changes the simulator's state: Large gives
    // "60,60,60,90,90,90/open" or the same with "/closed".
    const std::string key = cell + (exposed ? "/open" : "/closed");
    // A new key yields an empty pointer, which the test below takes as the sign to build the
    // session.
    auto& slot = sessions[key];
    if (!slot) {
        std::vector<cli::Action> actions{{"--cell", cell}, {"--generate", ""}};
        if (exposed)
            actions.insert(actions.end(),
                           {{"--shutter", "open"}, {"--omega", "30"}, {"--phi", "0"}, {"--two-theta", "20"}});
        slot = std::make_unique<bench::ScriptedSimulator>(actions);
    }
    return slot->sim;
}

const char* const Large = "60,60,60,90,90,90";
const char* const Small = "5,5,5,90,90,90";
const char* const Medium = "10,10,10,90,90,90";

bench::PassInputs InputsOf(const simulator::Simulator& sim) {
    const crystal::ReciprocalLattice& lattice = sim.Engine().Lattice();
    return {sim.Engine().CurrentGeometry(), lattice.Positions(), lattice.Radii()};
}

void Pass(benchmark::State& st, const char* cell) {
    simulator::Simulator& sim = Session(cell, true);
    // A pass as the intensity slider runs it.
    toolkit::SliderModel& intensity = sim.Shutter().intensitySlider;
    // Writes back the position already held, so the inputs stay the same in each iteration. The
    // figure depends on SetPosition running the pass even without a change.
    for (auto _ : st)
        intensity.SetPosition(intensity.Position());
    st.counters["points"] = static_cast<double>(sim.Lattice().Count());
    st.counters["beams"] = static_cast<double>(sim.Engine().LastBeams().size());
}

void PassFloor(benchmark::State& st, const char* cell) {
    const bench::PassInputs inputs = InputsOf(Session(cell, true));
    // One slot for each lattice position is more than PassFloor can fill. It is allocated outside
    // the loop and so not timed.
    std::vector<bench::BeamOut> out(inputs.position.size());
    std::size_t n = 0;
    for (auto _ : st) {
        n = bench::PassFloor(inputs, out);
        // Keeps the compiler from dropping work whose results are not read.
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["beams"] = static_cast<double>(n);
}

void Generate(benchmark::State& st) {
    // Uses the closed session, so regenerating does not touch the one that the pass benchmarks
    // share.
    simulator::Simulator& sim = Session(Large, false);
    controllers::CellDialogModel& dialog = sim.CellDialog();
    for (auto _ : st)
        dialog.updateButton.Click();
    st.counters["points"] = static_cast<double>(sim.Lattice().Count());
}

void GenerateFloor(benchmark::State& st) {
    const crystmath::UnitCell direct{60, 60, 60, 90, 90, 90};
    const crystmath::UnitCell reciprocal{1.0 / 60, 1.0 / 60, 1.0 / 60, 90, 90, 90};
    // Indices from -30 to 30 give 61 values an axis, so 226,981 points is the most GenerationFloor
    // can write.
    constexpr std::size_t cube = 61 * 61 * 61;
    bench::GeneratedArrays out{std::vector<crystal::LatticePoint>(cube), std::vector<scene::Vec3f>(cube),
                               std::vector<float>(cube), std::vector<float>(cube)};
    // The fixed seed makes the draws repeatable between runs; the sequence continues from one
    // iteration to the next.
    std::mt19937_64 random(1);
    std::size_t n = 0;
    for (auto _ : st) {
        n = bench::GenerationFloor(direct, reciprocal, 1.2, random, out);
        benchmark::DoNotOptimize(out.points.data());
        benchmark::DoNotOptimize(out.positions.data());
        benchmark::DoNotOptimize(out.radii.data());
        benchmark::DoNotOptimize(out.sizes.data());
    }
    st.counters["points"] = static_cast<double>(n);
}

void Bump1000(benchmark::State& st) {
    controllers::Centring& centring = Session(Medium, true).Centring();
    for (auto _ : st)
        centring.bump1000Button.Click();
}

} // namespace

// BenchFigures looks results up by these names, and a name it cannot find is printed as n/a.
BENCHMARK_CAPTURE(Pass, large, Large)->Name("pass/large")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PassFloor, large, Large)->Name("pass_floor/large")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pass, small, Small)->Name("pass/small")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PassFloor, small, Small)->Name("pass_floor/small")->Unit(benchmark::kMicrosecond);
// Serves as the floor for bump1000/medium, which is compared with 1000 of these passes.
BENCHMARK_CAPTURE(PassFloor, medium, Medium)->Name("pass_floor/medium")->Unit(benchmark::kMicrosecond);
BENCHMARK(Generate)->Name("generate/large")->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateFloor)->Name("generate_floor/large")->Unit(benchmark::kMillisecond);
// The fixed count adds "/iterations:3" to the reported name, which BenchFigures cuts off again.
BENCHMARK(Bump1000)->Name("bump1000/medium")->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
