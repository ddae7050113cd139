#pragma once

#include "controllers/CellDialogModel.h"
#include "controllers/FrameImage.h"
#include "controllers/LatticeVisibility.h"
#include "controllers/Shutter.h"
#include "engine/DetectorFrame.h"
#include "engine/DiffractionEngine.h"
#include "engine/RandomSource.h"
#include "engine/ReciprocalLattice.h"
#include "scene/Instrument.h"
#include "scene/Rgb.h"
#include "scene/SceneBatches.h"
#include "support/FakeServices.h"
#include "toolkit/SettingsStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The experiment's logic (engine, frame, shutter, unit cell dialog and lattice)
// on the instrument as the program starts it, with services that never block,
// a settings file of its own and a fixed seed. What the other controls would
// give a pass is in `passSettings`.
class ExperimentFixture : public ::testing::Test {
protected:
    ExperimentFixture() {
        random.SetFixedSeed(20261215);
        in.crystal->SetPitchAngle(0);
        in.crystal->SetRollAngle(5);
        in.crystal->SetTurnAngle(154);
    }

    std::string SettingsPath() const { return QDir(dir.path()).filePath("ewaldlab.INI").toStdString(); }

    QTemporaryDir dir;
    FakeServices fakes;
    toolkit::SettingsStore settings{SettingsPath()};
    scene::Scene scene;
    scene::Instrument in = scene::BuildInstrument(scene);
    engine::RandomSource random;
    engine::ReciprocalLattice lattice{*in.latticeCube, random};
    engine::DetectorFrame detectorFrame;
    controllers::LatticeVisibility latticeVisibility{*in.latticeCube};
    engine::PassSettings passSettings{.detectorDistance = 5.0,
                                      .detectedBeamLength = engine::DetectedBeamLengthAt(5.0)};
    engine::DiffractionEngine engine{in, lattice, detectorFrame, [this] {
                                         engine::PassSettings s = passSettings;
                                         s.shutterOpen = shutter.Open();
                                         s.keepShutterOpen = shutter.keepShutterOpen.Checked();
                                         s.strength = shutter.intensitySlider.Position();
                                         return s;
                                     }};
    controllers::FrameImage frameImage{detectorFrame, engine, fakes.services};
    controllers::CellDialogModel cellDialog{lattice, engine, latticeVisibility, fakes.services, settings};
    controllers::Shutter shutter{in, engine, frameImage, latticeVisibility, fakes.services};

    scene::SphereBatch& Spheres() { return *in.latticeCube->Spheres(); }
    const std::vector<scene::LineSegment>& Beams() const { return in.reflectionCube->Lines()->Segments(); }

    // Types a direct cell and a resolution limit into the dialog, leaving each
    // field as the user would, and presses "Update R.L.".
    void GenerateLattice(double a, double b, double c, double al, double be, double ga, double dMin) {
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
    void GenerateCubicLattice(double a, double dMin) { GenerateLattice(a, a, a, 90, 90, 90, dMin); }

    // Replaces the lattice by hand-placed spheres (lattice container coordinates,
    // scene units) and the origin, as if generated unless `generated` is false.
    void PlacePoints(const std::vector<std::pair<scene::Vec3f, float>>& points, bool generated = true) {
        lattice.Clear();
        for (const auto& [position, radius] : points)
            lattice.Append({1, 0, 0}, position, radius);
        lattice.Append({0, 0, 0}, {0, 0, 0}, 0.105f);
        if (generated) lattice.MarkGenerated();
    }

    // LatticeCube coordinates of a world point.
    scene::Vec3f LatticeLocal(scene::Vec3d world) const {
        return in.latticeCube->LocalToWorld().Inverse().ApplyPoint(world).ToFloat();
    }

    // The point of the Ewald sphere's surface in the direction `unit` from its centre.
    scene::Vec3f OnEwaldSphere(scene::Vec3d unit) const {
        const double radius = static_cast<double>(in.ewaldSphere->Shape().Radius) * passSettings.ewaldScale;
        return LatticeLocal(radius * unit);
    }

    // Opens the shutter, then gives LatticeCube its design orientation back, so
    // that its local axes are the instrument's.
    void OpenShutterUnaligned() {
        shutter.shutterSwitch.Click();
        in.latticeCube->SetUp({0, 1, 0});
        in.latticeCube->SetDirection({0, 0, 1});
    }

    int WhitePixels() const {
        const QImage& image = detectorFrame.Canvas().Image();
        int n = 0;
        for (int y = 1; y < detectorFrame.Size() - 1; ++y)
            for (int x = 1; x < detectorFrame.Size() - 1; ++x)
                n += image.pixel(x, y) == qRgb(255, 255, 255);
        return n;
    }
};

} // namespace testsupport
