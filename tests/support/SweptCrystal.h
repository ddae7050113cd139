#pragma once

#include "crystal/RandomSource.h"
#include "crystal/ReciprocalLattice.h"
#include "crystal/SpaceGroup.h"
#include "crystmath/CellGeometry.h"
#include "diffraction/DetectorFrame.h"
#include "diffraction/DiffractionEngine.h"
#include "experiment/ExperimentModel.h"
#include "reflections/DataSet.h"

#include <random>
#include <stdexcept>
#include <string>

namespace testsupport {

// The model, lattice, engine and data set without any control: a crystal of a
// given cell and space group, turned at random on its head, recorded over an ω sweep.
class SweptCrystal {
public:
    explicit SweptCrystal(unsigned seed) : orientation_(seed) { random.SetFixedSeed(seed); }

    // Generates the lattice of a conventional cell (ångström, degrees) in a space group to `dMin`.
    void Define(const crystmath::UnitCell& cell, const std::string& group, double dMin) {
        const crystmath::CellGeometry direct(cell);
        const std::optional<crystal::SpaceGroup> found = crystal::SpaceGroup::Find(group, &cell);
        if (!found) throw std::invalid_argument("no space group " + group);
        lattice.Generate(crystmath::CellGeometry(direct.reciprocal), direct, dMin, *found);
    }

    // Turns the crystal on its head at random and sets the mis-centring (scene units).
    void TurnAtRandom(crystmath::Vec3 miscentring = {}) {
        std::uniform_real_distribution<double> angle(-180, 180);
        experiment::CrystalMount crystal = model.Crystal();
        crystal.attitude.SetPitchAngle(static_cast<float>(angle(orientation_)));
        crystal.attitude.SetRollAngle(static_cast<float>(angle(orientation_)));
        crystal.attitude.SetTurnAngle(static_cast<float>(angle(orientation_)));
        crystal.miscentring = miscentring;
        model.SetCrystal(crystal);
    }

    // Records every pass from ω = `start` over `range` degrees in steps of `step`, shutter open.
    void Sweep(double start, double range, double step = 0.5) {
        experiment::ShutterState shutter = model.Shutter();
        shutter.open = true;
        model.SetShutter(shutter);
        for (double omega = start; omega <= start + range + 1e-9; omega += step) {
            experiment::CircleAngles angles = model.Angles();
            angles.omega = omega;
            model.SetAngles(angles);
            engine.UpdateReflections();
            dataSet.Record(engine.LastBeams(), [this](const diffraction::BeamRecord& beam) {
                return reflections::ObservedInPass(beam, engine, model);
            });
        }
    }

    experiment::ExperimentModel model;
    crystal::RandomSource random;
    crystal::ReciprocalLattice lattice{random};
    diffraction::DetectorFrame frame;
    diffraction::DiffractionEngine engine{model, lattice, frame};
    reflections::DataSet dataSet{lattice};

private:
    std::mt19937 orientation_;
};

} // namespace testsupport
