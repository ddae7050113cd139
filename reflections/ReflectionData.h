#pragma once

#include "crystal/CrystalStructure.h"
#include "crystal/SpaceGroup.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace crystal {
class ReciprocalLattice;
}

namespace reflections {

class DataSet;
class ReflectionMeasurements;

// One reflection's indices with its measured intensity and σ.
struct MeasuredReflection {
    int h = 0, k = 0, l = 0;
    double intensity = 0, sigma = 0;
    friend bool operator==(const MeasuredReflection&, const MeasuredReflection&) = default;
};

// What a reflection file tells: the crystal, the radiation and the measured
// reflections of a data set, symmetry equivalents unmerged.
struct ReflectionData {
    // Names the structure, or says that the lattice's size factors stood in for |F|.
    std::string title;
    // One word naming the crystal: the structure's name, or "crystal".
    std::string name = "crystal";
    crystmath::UnitCell cell; // as entered: ångström, degrees
    // Ångström: the one most of the measured reflections were recorded at.
    double wavelength = 0;
    crystal::SpaceGroup group;
    // The unit cell's contents; empty without a structure.
    std::vector<crystal::CrystalStructure::ElementCount> contents;
    // The data set's measured reflections in the order they were first recorded.
    std::vector<MeasuredReflection> reflections;
    // The data set's reflections that carry no measurement.
    std::size_t unmeasured = 0;
    // The measured reflections recorded at another wavelength than `wavelength`.
    std::size_t otherWavelength = 0;
};

// What the files, and whoever writes them, say of the data beside the reflections:
// that some recorded reflections carry no measurement (every reflection crossed within
// a simulated sweep is measured, so these were recorded outside a sweep's frames: with
// the shutter open at a pose, on a move, or on a sweep's first or last step before or
// after their crossing), and that some were measured at another wavelength than the
// one the files give. Empty when neither holds.
std::vector<std::string> ExportNotes(const ReflectionData& data);

// The data set's reflections that carry a measurement, described by the lattice's
// definition and by `structure` when the lattice was generated from one. Without a
// measured reflection the wavelength is `sourceWavelength`.
ReflectionData CollectReflectionData(const crystal::ReciprocalLattice& lattice, const DataSet& dataSet,
                                     const ReflectionMeasurements& measurements, double sourceWavelength,
                                     const crystal::CrystalStructure* structure);

} // namespace reflections
