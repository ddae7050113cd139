#pragma once

#include "controllers/CellDialogModel.h"
#include "controllers/FrameImage.h"
#include "controllers/Shutter.h"
#include "scene/ExperimentView.h"
#include "scene/Instrument.h"
#include "scene/LatticeVisibility.h"
#include "scene/SceneBatches.h"
#include "support/FakeServices.h"
#include "support/LabFixture.h"
#include "toolkit/SettingsStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// The laboratory's fixture with the shutter, the frame image and the unit cell dialog,
// shown in a scene; services that never block and a settings file of its own.
class ExperimentFixture : public LabFixture {
protected:
    std::string SettingsPath() const { return QDir(dir.path()).filePath("ewaldlab.INI").toStdString(); }

    QTemporaryDir dir;
    FakeServices fakes;
    toolkit::SettingsStore settings{SettingsPath()};
    scene::Scene scene;
    scene::Instrument in = scene::BuildInstrument(scene);
    scene::ExperimentView view{in, model, lattice, engine};
    scene::LatticeVisibility latticeVisibility{*in.latticeCube, view};
    controllers::FrameImage frameImage{lab, fakes.services};
    controllers::CellDialogModel cellDialog{model, lattice, lab, latticeVisibility, fakes.services, settings};
    controllers::Shutter shutter{model, lab, latticeVisibility, fakes.services};

    scene::SphereBatch& Spheres() { return *in.latticeCube->Spheres(); }
    const std::vector<scene::LineSegment>& Beams() const { return in.reflectionCube->Lines()->Segments(); }

    // Types a direct cell and a resolution limit into the unit cell dialog, leaving
    // each field as the user would, and presses "Update R.L.".
    void GenerateThroughDialog(double a, double b, double c, double al, double be, double ga, double dMin) {
        const std::pair<toolkit::NumericEditModel*, double> fields[] = {
            {&cellDialog.aField, a},      {&cellDialog.bField, b},     {&cellDialog.cField, c},
            {&cellDialog.alphaField, al}, {&cellDialog.betaField, be}, {&cellDialog.gammaField, ga}};
        for (const auto& [field, value] : fields) {
            field->SetValue(value);
            field->Leave();
        }
        cellDialog.resolutionField.SetValue(dMin);
        cellDialog.updateButton.Click();
    }

    void OpenShutter() { shutter.shutterSwitch.Click(); }
};

} // namespace testsupport
