#pragma once

#include "core/Simulator.h"
#include "scene/SceneBatches.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

// A simulator as the program starts it, with services that never block, a
// settings file of its own and a fixed seed.
class SimulatorFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeServices fakes;
    platform::SettingsStore settings{QDir(dir.path()).filePath("ewaldlab.INI").toStdString()};
    core::Simulator sim{fakes.services, settings, 20261215};

    core::TSimulationState& state = sim.State;
    core::MainControls& controls = sim.Controls;
    scene::Instrument& in = sim.Instrument;

    // A white dot on the frame bitmap: gone after any pass that erases the frame.
    void MarkFrame() { state.FrameBitmap.DrawSpot(10, 10, 0); }
    bool FrameMarked() const { return state.FrameBitmap.Image().pixel(10, 10) == qRgb(255, 255, 255); }
};

} // namespace testsupport
