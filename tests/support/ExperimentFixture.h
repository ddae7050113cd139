#pragma once

#include "controllers/CellDialogModel.h"
#include "controllers/FrameImage.h"
#include "controllers/Shutter.h"
#include "crystal/RandomSource.h"
#include "crystal/ReciprocalLattice.h"
#include "diffraction/DetectorFrame.h"
#include "diffraction/DiffractionEngine.h"
#include "experiment/ExperimentModel.h"
#include "experiment/InstrumentKinematics.h"
#include "foundation/Rgb.h"
#include "lab/Laboratory.h"
#include "scene/ExperimentView.h"
#include "scene/Instrument.h"
#include "scene/LatticeVisibility.h"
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

// The experiment's model, lattice, engine and frame, with the shutter, the frame
// image and the unit cell dialog, on the instrument as the program starts it and
// shown in a scene; services that never block, a settings file of its own and a
// fixed seed.
class ExperimentFixture : public ::testing::Test {
protected:
    ExperimentFixture() {
        experiment::CrystalMount crystal = model.Crystal();
        crystal.attitude.SetPitchAngle(0);
        crystal.attitude.SetRollAngle(5);
        crystal.attitude.SetTurnAngle(154);
        model.SetCrystal(crystal);
    }

    std::string SettingsPath() const { return QDir(dir.path()).filePath("ewaldlab.INI").toStdString(); }

    QTemporaryDir dir;
    FakeServices fakes;
    toolkit::SettingsStore settings{SettingsPath()};
    lab::Laboratory lab{20261215};
    experiment::ExperimentModel& model = lab.Model();
    crystal::RandomSource& random = lab.Random();
    crystal::ReciprocalLattice& lattice = lab.Lattice();
    diffraction::DetectorFrame& detectorFrame = lab.Frame();
    diffraction::DiffractionEngine& engine = lab.Engine();
    scene::Scene scene;
    scene::Instrument in = scene::BuildInstrument(scene);
    scene::ExperimentView view{in, model, lattice, engine};
    scene::LatticeVisibility latticeVisibility{*in.latticeCube, view};
    controllers::FrameImage frameImage{lab, fakes.services};
    controllers::CellDialogModel cellDialog{model, lattice, lab, latticeVisibility, fakes.services, settings};
    controllers::Shutter shutter{model, lab, latticeVisibility, fakes.services};

    scene::SphereBatch& Spheres() { return *in.latticeCube->Spheres(); }
    const std::vector<scene::LineSegment>& Beams() const { return in.reflectionCube->Lines()->Segments(); }

    void SetAngles(const experiment::CircleAngles& angles) { model.SetAngles(angles); }
    void SetDetectorDistance(double distance) {
        experiment::DetectorState detector = model.Detector();
        detector.distance = distance;
        model.SetDetector(detector);
    }
    void SetDisplay(float ewaldScale, bool onlyDetected) { model.SetDisplay({ewaldScale, onlyDetected}); }
    double DetectedBeamLength() const { return experiment::DetectedBeamLength(model.Detector().distance); }
    float EwaldRadius() const { return experiment::EwaldRadius(model.Source().wavelength); }

    // Generates the lattice of a direct cell (ångström, degrees) to a resolution limit
    // through the lattice's own interface, then runs a pass.
    void GenerateLattice(double a, double b, double c, double al, double be, double ga, double dMin) {
        crystmath::UnitCell direct, reciprocal;
        direct.Init(a, b, c, al, be, ga);
        reciprocal.Init(direct.aStar, direct.bStar, direct.cStar, direct.alphaStar, direct.betaStar,
                        direct.gammaStar);
        lattice.Generate(reciprocal, direct, dMin);
        engine.UpdateReflections();
    }
    void GenerateCubicLattice(double a, double dMin) { GenerateLattice(a, a, a, 90, 90, 90, dMin); }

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

    // Replaces the lattice by hand-placed spheres (lattice coordinates, scene units)
    // and the origin, as if generated unless `generated` is false.
    void PlacePoints(const std::vector<std::pair<scene::Vec3f, float>>& points, bool generated = true) {
        lattice.Clear();
        for (const auto& [position, radius] : points)
            lattice.Append({1, 0, 0}, position, radius);
        lattice.Append({0, 0, 0}, {0, 0, 0}, 0.105f);
        if (generated) lattice.MarkGenerated();
    }

    // Lattice coordinates of a world point.
    scene::Vec3f LatticeLocal(scene::Vec3d world) const {
        return experiment::LatticeFrame(model).Inverse().ApplyPoint(world).ToFloat();
    }

    // The point of the Ewald sphere's surface in the direction `unit` from its centre.
    scene::Vec3f OnEwaldSphere(scene::Vec3d unit) const {
        const double radius = static_cast<double>(EwaldRadius()) * model.Display().ewaldScale;
        return LatticeLocal(radius * unit);
    }

    void OpenShutter() { shutter.shutterSwitch.Click(); }

    int WhitePixels() const {
        const foundation::RgbImage& image = detectorFrame.Canvas().Image();
        int n = 0;
        for (int y = 1; y < detectorFrame.Size() - 1; ++y)
            for (int x = 1; x < detectorFrame.Size() - 1; ++x)
                n += image.At(x, y) == foundation::colours::White;
        return n;
    }
};

} // namespace testsupport
