#pragma once

#include "scene/SceneBatches.h"
#include "simulator/Simulator.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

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
    diffraction::DetectorFrame& detectorFrame = sim.Frame();
    const crystal::ReciprocalLattice& lattice = sim.Lattice();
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

    // Types a direct cell and a resolution limit into the cell dialog and presses "Update R.L.".
    void GenerateLattice(double a, double b, double c, double al, double be, double ga, double dMin) {
        const std::pair<toolkit::NumericEditModel*, double> fields[] = {{&cellDialog.aField, a},
                                                                        {&cellDialog.bField, b},
                                                                        {&cellDialog.cField, c},
                                                                        {&cellDialog.alphaField, al},
                                                                        {&cellDialog.betaField, be},
                                                                        {&cellDialog.gammaField, ga},
                                                                        {&cellDialog.resolutionField, dMin}};
        for (const auto& [field, value] : fields) {
            field->SetValue(value);
            field->Leave();
        }
        cellDialog.updateButton.Click();
    }

    // A white dot on the frame bitmap: gone after any pass that erases the frame.
    void MarkFrame() { detectorFrame.Canvas().DrawSpot(10, 10, 0); }
    bool FrameMarked() const {
        return detectorFrame.Canvas().Image().At(10, 10) == foundation::colours::White;
    }
};

} // namespace testsupport
