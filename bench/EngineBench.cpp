// Diffraction pass, lattice generation and "Bump 1000x", each beside the floor
// it is measured against.
#include "bench/EngineFloors.h"
#include "cli/CliSession.h"
#include "crystmath/DegreeTrig.h"
#include "scene/SceneBatches.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Simulators driven through the command-line actions, kept for the whole run.
cli::CliSession& Session(const std::string& cell, bool exposed) {
    static std::map<std::string, std::unique_ptr<cli::CliSession>> sessions;
    const std::string key = cell + (exposed ? "/open" : "/closed");
    auto& slot = sessions[key];
    if (!slot) {
        slot = std::make_unique<cli::CliSession>(1);
        for (const cli::Action& a : std::vector<cli::Action>{{"--cell", cell}, {"--generate", ""}})
            slot->Apply(a);
        if (exposed)
            for (const cli::Action& a : std::vector<cli::Action>{
                     {"--shutter", "open"}, {"--omega", "30"}, {"--phi", "0"}, {"--two-theta", "20"}})
                slot->Apply(a);
    }
    return *slot;
}

const char* const Large = "60,60,60,90,90,90";
const char* const Small = "5,5,5,90,90,90";
const char* const Medium = "10,10,10,90,90,90";

bench::PassInputs InputsOf(const core::Simulator& sim) {
    const scene::Instrument& in = sim.Instrument;
    const scene::SphereBatch& spheres = *in.LatticeCube->Spheres();
    bench::PassInputs p;
    p.position = spheres.Positions();
    p.radius = spheres.Radii();
    p.latticeToWorld = in.LatticeCube->LocalToWorld();
    p.worldToBeams = in.ReflectionCube->LocalToWorld().Inverse();
    p.sphereCentre = scene::Vec3d(in.Ewald_Sphere->WorldPosition());
    p.R = in.Ewald_Sphere->Shape().Radius;
    p.s = sim.State.EwaldScale;
    p.detectorWindow = scene::Vec3d(in.Be_Window->WorldPosition());
    p.D = sim.State.DetectorDistance;
    p.detectorHalfAngle = crystmath::ArcTanDeg(5.75, 4.5 - in.Detector->Position().x);
    p.frameHalfAngle = crystmath::ArcTanDeg(3.125, p.D);
    p.detectedBeamLength = sim.State.DetectedBeamLength;
    p.frameSize = sim.State.FrameSize;
    p.strength = sim.Controls.sb_DiffStrength.Position();
    p.twoTheta = in.TwoTheta->TurnAngle();
    return p;
}

void Pass(benchmark::State& st, const char* cell) {
    core::Simulator& sim = Session(cell, true).Sim();
    for (auto _ : st)
        sim.Engine.UpdateReflections();
    st.counters["points"] = static_cast<double>(sim.State.LatticePoints.size());
    st.counters["beams"] = static_cast<double>(sim.Instrument.ReflectionCube->Lines()->Size());
}

void PassFloor(benchmark::State& st, const char* cell) {
    const bench::PassInputs inputs = InputsOf(Session(cell, true).Sim());
    std::vector<bench::BeamOut> out(inputs.position.size());
    std::size_t n = 0;
    for (auto _ : st) {
        n = bench::PassFloor(inputs, out);
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["beams"] = static_cast<double>(n);
}

void Generate(benchmark::State& st) {
    cli::CliSession& session = Session(Large, false);
    for (auto _ : st)
        session.Apply({"--generate", ""});
    st.counters["points"] = static_cast<double>(session.Sim().State.LatticePointCount);
}

void GenerateFloor(benchmark::State& st) {
    const double direct[6] = {60, 60, 60, 90, 90, 90};
    const double reciprocal[6] = {1.0 / 60, 1.0 / 60, 1.0 / 60, 90, 90, 90};
    std::vector<scene::Vec3f> out(61 * 61 * 61);
    std::size_t n = 0;
    for (auto _ : st) {
        n = bench::GenerationFloor(direct, reciprocal, 1.2, out);
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["points"] = static_cast<double>(n);
}

void Bump1000(benchmark::State& st) {
    core::Simulator& sim = Session(Medium, true).Sim();
    for (auto _ : st)
        sim.Controls.Bump1000Button.Click();
}

} // namespace

BENCHMARK_CAPTURE(Pass, large, Large)->Name("pass/large")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PassFloor, large, Large)->Name("pass_floor/large")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pass, small, Small)->Name("pass/small")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PassFloor, small, Small)->Name("pass_floor/small")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PassFloor, medium, Medium)->Name("pass_floor/medium")->Unit(benchmark::kMicrosecond);
BENCHMARK(Generate)->Name("generate/large")->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateFloor)->Name("generate_floor/large")->Unit(benchmark::kMillisecond);
BENCHMARK(Bump1000)->Name("bump1000/medium")->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
