#include "reflections/ReflectionData.h"

#include "crystal/ReciprocalLattice.h"
#include "reflections/DataSet.h"
#include "reflections/ReflectionMeasurements.h"

namespace reflections {

ReflectionData CollectReflectionData(const crystal::ReciprocalLattice& lattice, const DataSet& dataSet,
                                     const ReflectionMeasurements& measurements, double wavelength,
                                     const crystal::CrystalStructure* structure) {
    const crystal::LatticeDefinition& definition = lattice.Definition();
    ReflectionData data;
    data.cell = definition.direct;
    data.wavelength = wavelength;
    // A lattice placed by hand names no group; its reflections carry no symmetry.
    if (auto group = crystal::SpaceGroup::Find(definition.spaceGroup, &data.cell)) data.group = *group;
    // The structure sized the lattice only if the lattice was generated from it.
    if (structure && !definition.structureFile.empty()) {
        data.title = structure->Name() + " in " + data.group.HermannMauguin();
        if (!structure->Name().empty()) data.name = structure->Name();
        data.contents = structure->Contents();
    } else {
        data.title = "no structure, size factors stand in for |F|";
    }
    const std::vector<crystal::LatticePoint>& points = lattice.Points();
    for (const std::size_t point : dataSet.Points())
        if (const auto measured = measurements.Of(point))
            data.reflections.push_back(
                {points[point].H, points[point].K, points[point].L, measured->intensity, measured->sigma});
        else
            ++data.unmeasured;
    return data;
}

std::optional<std::string> UnmeasuredNote(const ReflectionData& data) {
    if (data.unmeasured == 0) return std::nullopt;
    return std::to_string(data.unmeasured) + " of " +
           std::to_string(data.unmeasured + data.reflections.size()) +
           " recorded reflections unmeasured: not crossed in a sweep's frames";
}

} // namespace reflections
