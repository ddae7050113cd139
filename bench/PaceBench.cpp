// How long the animations take in the windows, with their frames drawn, beside
// how long their timers say: the automated sweep with the frame window shown,
// and a full turn of the spin animation.
#include "bench/WindowedProgram.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using controllers::Circle;
using controllers::Direction;

// Generates the lattice of a cubic cell of edge `a` ångström and opens the shutter.
void ExposeCubicLattice(simulator::Simulator& sim, const char* a) {
    controllers::CellDialogModel& cell = sim.CellDialog();
    for (toolkit::NumericEditModel* edge : {&cell.aField, &cell.bField, &cell.cField}) {
        edge->SetText(a);
        edge->Leave();
    }
    cell.updateButton.Click();
    sim.Shutter().SetShutterOpen(true);
}

// Runs the event loop from `start` until `done` has been called; returns the seconds it took.
template <typename Start> double SecondsUntilDone(Start start, foundation::Signal<>& done) {
    QEventLoop loop;
    const int id = done.Connect([&loop] { loop.quit(); });
    const auto begin = std::chrono::steady_clock::now();
    start();
    loop.exec();
    done.Disconnect(id);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The default sweep (600 frames of −0.3° ω at 10 ms) of the 2469-point lattice,
// every frame kept on the frame image, the frame window shown.
void SweepPace(benchmark::State& st) {
    for (auto _ : st) {
        bench::WindowedProgram program;
        simulator::Simulator& sim = program.sim;
        ExposeCubicLattice(sim, "10");
        sim.Shutter().keepShutterOpen.SetChecked(true);
        sim.FrameImage().showFrames.SetChecked(true);
        program.ShowAndDraw();
        controllers::Sweep& sweep = sim.Sweep();
        foundation::Signal<> ended;
        sweep.goButton.Refreshed().Connect([&](bool) {
            if (!sweep.Sweeping()) ended.Emit();
        });
        st.SetIterationTime(SecondsUntilDone([&] { sweep.goButton.Click(); }, ended));
        st.counters["lattice"] = static_cast<double>(sim.Lattice().Count());
    }
    st.counters["nominal_ms"] = 600 * 10;
}

// One full turn of ω by the spin animation (one degree a 4 ms tick) with the
// default lattice exposed.
void SpinPace(benchmark::State& st) {
    for (auto _ : st) {
        bench::WindowedProgram program;
        simulator::Simulator& sim = program.sim;
        ExposeCubicLattice(sim, "5");
        program.ShowAndDraw();
        controllers::Goniometer& goniometer = sim.Goniometer();
        foundation::Signal<> turned;
        int degrees = 0;
        goniometer.Slider(Circle::Omega).OnChange([&] {
            if (++degrees != 360) return;
            goniometer.ToggleSpin(Circle::Omega, Direction::Up); // stops it
            turned.Emit();
        });
        st.SetIterationTime(
            SecondsUntilDone([&] { goniometer.ToggleSpin(Circle::Omega, Direction::Up); }, turned));
        st.counters["lattice"] = static_cast<double>(sim.Lattice().Count());
    }
    st.counters["nominal_ms"] = 360 * 4;
}

} // namespace

BENCHMARK(SweepPace)->Name("sweep/pace")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(SpinPace)->Name("spin/pace")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
