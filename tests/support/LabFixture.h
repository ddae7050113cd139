#pragma once

#include "crystal/RandomSource.h"
#include "crystal/ReciprocalLattice.h"
#include "crystmath/CellGeometry.h"
#include "diffraction/DetectorFrame.h"
#include "diffraction/DiffractionEngine.h"
#include "experiment/ExperimentModel.h"
#include "experiment/InstrumentKinematics.h"
#include "foundation/Rgb.h"
#include "lab/Laboratory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The laboratory with the crystal turned on its head as the program starts it and a
// fixed seed, and its parts by name; for the core's tests, which link no Qt.
class LabFixture : public ::testing::Test {
protected:
    LabFixture() {
        experiment::CrystalMount crystal = model.Crystal();
        crystal.attitude.SetPitchAngle(0);
        crystal.attitude.SetRollAngle(5);
        crystal.attitude.SetTurnAngle(154);
        model.SetCrystal(crystal);
    }

    lab::Laboratory lab{20261215};
    experiment::ExperimentModel& model = lab.Model();
    crystal::RandomSource& random = lab.Random();
    crystal::ReciprocalLattice& lattice = lab.Lattice();
    diffraction::DetectorFrame& detectorFrame = lab.Frame();
    diffraction::DiffractionEngine& engine = lab.Engine();

    void SetAngles(const experiment::CircleAngles& angles) { model.SetAngles(angles); }
    // The detector `distance` scene units from the crystal, as the drawing counts it.
    void SetDetectorDistance(double distance) {
        experiment::DetectorState detector = model.Detector();
        detector.distanceMm = experiment::detector::Millimetres(distance);
        model.SetDetector(detector);
    }
    void SetDisplay(float ewaldScale, bool onlyDetected) { model.SetDisplay({ewaldScale, onlyDetected}); }
    double DetectedBeamLength() const {
        return experiment::DetectedBeamLength(experiment::detector::SceneUnits(model.Detector().distanceMm));
    }
    float EwaldRadius() const { return experiment::EwaldRadius(model.Source().wavelength); }
    void OpenShutter() { lab.SetShutterOpen(true); }

    // Generates the lattice of a direct cell (ångström, degrees) to a resolution limit
    // through the lattice's own interface, then runs a pass.
    void GenerateLattice(double a, double b, double c, double al, double be, double ga, double dMin) {
        const crystmath::CellGeometry direct({a, b, c, al, be, ga});
        lattice.Generate(crystmath::CellGeometry(direct.reciprocal), direct, dMin);
        engine.UpdateReflections();
    }
    void GenerateCubicLattice(double a, double dMin) { GenerateLattice(a, a, a, 90, 90, 90, dMin); }

    // "Update R.L.": makes the cell (ångström, degrees), resolution limit, space group and
    // structure the crystal's and generates its lattice, as the cell dialog does.
    void DefineCrystal(const crystmath::UnitCell& cell, double dMin, const std::string& spaceGroup = "P 1",
                       std::optional<crystal::CrystalStructure> structure = std::nullopt) {
        experiment::CrystalDefinition definition = model.Definition();
        definition.cell = cell;
        definition.resolution = dMin;
        definition.spaceGroup = spaceGroup;
        definition.structureName = structure ? structure->FileName() : std::string();
        definition.structureText = structure ? structure->Text() : std::string();
        lab.GenerateLattice(definition, std::move(structure));
    }

    // Replaces the lattice by hand-placed spheres (lattice coordinates, scene units)
    // and the origin, as if generated unless `generated` is false.
    void PlacePoints(const std::vector<std::pair<crystmath::Vec3f, float>>& points, bool generated = true) {
        lattice.Clear();
        for (const auto& [position, radius] : points)
            lattice.Append({1, 0, 0}, position, radius);
        lattice.Append({0, 0, 0}, {0, 0, 0}, 0.105f);
        if (generated) lattice.MarkGenerated();
    }

    // Lattice coordinates of a world point.
    crystmath::Vec3f LatticeLocal(crystmath::Vec3d world) const {
        return experiment::LatticeFrame(model).Inverse().ApplyPoint(world).ToFloat();
    }

    // The point of the Ewald sphere's surface in the direction `unit` from its centre.
    crystmath::Vec3f OnEwaldSphere(crystmath::Vec3d unit) const {
        const double radius = static_cast<double>(EwaldRadius()) * model.Display().ewaldScale;
        return LatticeLocal(radius * unit);
    }

    // White pixels inside the frame's used square, off its edge.
    int WhitePixels() const {
        const foundation::RgbImage& image = detectorFrame.Canvas().Image();
        int n = 0;
        for (int y = 1; y < detectorFrame.Size() - 1; ++y)
            for (int x = 1; x < detectorFrame.Size() - 1; ++x)
                n += image.At(x, y) == foundation::colours::White;
        return n;
    }

    // How many lattice points are recorded since the colours were last reset.
    std::size_t RecordedCount() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < lattice.Count(); ++i)
            n += engine.Recorded(i);
        return n;
    }
};

} // namespace testsupport
