#pragma once

#include "scene/SceneBatches.h"
#include "simulator/Simulator.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

// A simulator as the program starts it, with services that never block, a
// settings file of its own and a fixed seed.
class SimulatorFixture : public ::testing::Test {
protected:
    using Circle = controllers::Circle;
    using Direction = controllers::Direction;

    QTemporaryDir dir;
    FakeServices fakes;
    toolkit::SettingsStore settings{QDir(dir.path()).filePath("ewaldlab.INI").toStdString()};
    simulator::Simulator sim{fakes.services, settings, 20261215};

    scene::Instrument& in = sim.Instrument();
    engine::DetectorFrame& detectorFrame = sim.Frame();
    const engine::ReciprocalLattice& lattice = sim.Lattice();
    controllers::Goniometer& goniometer = sim.Goniometer();
    controllers::Detector& detector = sim.Detector();
    controllers::FrameImage& frameImage = sim.FrameImage();
    controllers::Shutter& shutter = sim.Shutter();
    controllers::XRaySource& source = sim.Source();
    controllers::Navigation& navigation = sim.Navigation();
    controllers::Centring& centring = sim.Centring();
    controllers::DisplayOptions& options = sim.Options();
    controllers::Sweep& sweep = sim.Sweep();
    controllers::CellDialogModel& cellDialog = sim.CellDialog();

    // A white dot on the frame bitmap: gone after any pass that erases the frame.
    void MarkFrame() { detectorFrame.Canvas().DrawSpot(10, 10, 0); }
    bool FrameMarked() const { return detectorFrame.Canvas().Image().pixel(10, 10) == qRgb(255, 255, 255); }
};

} // namespace testsupport
