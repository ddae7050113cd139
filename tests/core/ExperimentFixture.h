#pragma once

#include "core/DiffractionEngine.h"
#include "core/FrameImage.h"
#include "core/MainControls.h"
#include "core/RandomSource.h"
#include "core/Shutter.h"
#include "core/SimulationState.h"
#include "lattice/LatticeGenerator.h"
#include "lattice/UnitCellForm.h"
#include "platform/SettingsStore.h"
#include "scene/Instrument.h"
#include "scene/SceneBatches.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The experiment's logic (engine, frame, shutter, unit cell dialog and lattice)
// on the instrument as the program starts it, with services that never block,
// a settings file of its own and a fixed seed.
class ExperimentFixture : public ::testing::Test {
protected:
    ExperimentFixture() {
        random.SetFixedSeed(20261215);
        state.Wavelength = 0.7107;
        state.DetectorDistance = 5.0;
        state.DetectedBeamLength = core::DetectedBeamLengthAt(state.DetectorDistance);
        state.MouseSensitivity = 4.0;
        state.FrameSize = 600;
        in.Crystal->SetPitchAngle(0);
        in.Crystal->SetRollAngle(5);
        in.Crystal->SetTurnAngle(154);
    }

    std::string SettingsPath() const { return QDir(dir.path()).filePath("ewaldlab.INI").toStdString(); }

    QTemporaryDir dir;
    FakeServices fakes;
    platform::SettingsStore settings{SettingsPath()};
    core::TSimulationState state;
    scene::Scene scene;
    scene::Instrument in = scene::BuildInstrument(scene);
    core::MainControls controls;
    core::RandomSource random;
    core::DiffractionEngine engine{state, in, controls};
    core::FrameImage frame{state, controls, engine, fakes.services};
    lattice::TUnitCellForm cellForm{state, in, controls.ShutterSwitch, fakes.services, settings};
    lattice::LatticeGenerator generator{state, in, controls, cellForm, engine, random, fakes.services};
    core::Shutter shutter{in, controls, engine, frame, fakes.services, cellForm.cb_RLVisible};

    scene::SphereBatch& Spheres() { return *in.LatticeCube->Spheres(); }
    const std::vector<scene::LineSegment>& Beams() const { return in.ReflectionCube->Lines()->Segments(); }

    // Types a direct cell and a resolution limit into the dialog, leaving each
    // field as the user would, and presses "Update R.L.".
    void GenerateLattice(double a, double b, double c, double al, double be, double ga, double dMin) {
        const std::pair<platform::NumericEditModel*, double> fields[] = {
            {&cellForm.ea, a},   {&cellForm.eb, b},   {&cellForm.ec, c},
            {&cellForm.eal, al}, {&cellForm.ebe, be}, {&cellForm.ega, ga}};
        for (const auto& [field, value] : fields) {
            field->SetValue(value);
            field->Leave();
        }
        cellForm.e_ResLimit.SetValue(dMin);
        cellForm.Button2.Click();
    }
    void GenerateCubicLattice(double a, double dMin) { GenerateLattice(a, a, a, 90, 90, 90, dMin); }

    // Replaces the lattice by hand-placed spheres (LatticeCube coordinates,
    // scene units) and the origin, as if generated.
    void PlacePoints(const std::vector<std::pair<scene::Vec3f, float>>& points) {
        in.LatticeCube->ClearChildren();
        state.LatticePoints.clear();
        for (const auto& [position, radius] : points) {
            state.LatticePoints.push_back({1, 0, 0});
            Spheres().Add(position, radius, scene::ColorFromValue(scene::clGray));
        }
        state.LatticePoints.push_back({0, 0, 0});
        Spheres().Add({0, 0, 0}, 0.105f, scene::ColorFromValue(scene::clBlue));
        state.LatticeGenerated = true;
    }

    // LatticeCube coordinates of a world point.
    scene::Vec3f LatticeLocal(scene::Vec3d world) const {
        return in.LatticeCube->LocalToWorld().Inverse().ApplyPoint(world).ToFloat();
    }

    // The point of the Ewald sphere's surface in the direction `unit` from its centre.
    scene::Vec3f OnEwaldSphere(scene::Vec3d unit) const {
        const double radius = static_cast<double>(in.Ewald_Sphere->Shape().Radius) * state.EwaldScale;
        return LatticeLocal(radius * unit);
    }

    // Opens the shutter, then gives LatticeCube its design orientation back, so
    // that its local axes are the instrument's.
    void OpenShutterUnaligned() {
        controls.ShutterSwitch.Click();
        in.LatticeCube->SetUp({0, 1, 0});
        in.LatticeCube->SetDirection({0, 0, 1});
    }

    int WhitePixels() const {
        const QImage& image = state.FrameBitmap.Image();
        int n = 0;
        for (int y = 1; y < state.FrameSize - 1; ++y)
            for (int x = 1; x < state.FrameSize - 1; ++x)
                n += image.pixel(x, y) == qRgb(255, 255, 255);
        return n;
    }
};

} // namespace testsupport
