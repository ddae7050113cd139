// Frame time of the main view with no lattice, the default lattice with its
// beams, and the 226 821-point lattice; and start-up to the first drawn frame.
// The paces of the animations are in PaceBench.cpp; this file's main runs them.
#include "bench/ScriptedSimulator.h"
#include "bench/WindowedProgram.h"
#include "foundation/FloatingPointEnvironment.h"
#include "render/SceneView.h"
#include "render/SurfaceFormat.h"

#include <QApplication>
#include <QEventLoop>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// Asks the view for a frame and waits until it has been swapped to the screen.
void DrawFrame(render::SceneView& view) {
    QEventLoop loop;
    QObject::connect(&view, &QOpenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
    view.update();
    loop.exec();
}

void Frame(benchmark::State& st, std::vector<cli::Action> actions) {
    bench::ScriptedSimulator scripted(actions);
    simulator::Simulator& sim = scripted.sim;
    render::SceneView view(sim.Scene(), *sim.Instrument().mainCamera, true);
    view.resize(1122, 614);
    view.show();
    DrawFrame(view); // buffers are built on the first frame
    for (auto _ : st)
        DrawFrame(view);
    st.counters["spheres"] = static_cast<double>(sim.Lattice().Count());
}

void StartupToFirstFrame(benchmark::State& st) {
    for (auto _ : st) {
        const auto start = std::chrono::steady_clock::now();
        bench::WindowedProgram program;
        program.ShowAndDraw();
        st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace

BENCHMARK_CAPTURE(Frame, empty, {})->Name("frame/empty")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, default, {{"--generate", ""}, {"--shutter", "open"}, {"--omega", "30"}})
    ->Name("frame/default")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    Frame, large,
    {{"--cell", "60,60,60,90,90,90"}, {"--generate", ""}, {"--shutter", "open"}, {"--omega", "30"}})
    ->Name("frame/large")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(StartupToFirstFrame)
    ->Name("startup/first_frame")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

int main(int argc, char** argv) {
    foundation::SetFloatingPointEnvironment();
    QStandardPaths::setTestModeEnabled(true);
    render::SetDefaultSurfaceFormat();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
