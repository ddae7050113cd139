/*
 * Gathers what the export files need from a lattice, its data set and the measurements, which must
 * all share the same point indices. CollectReflectionData describes the crystal first, then walks
 * the observations once, splitting them into measured and unmeasured while counting wavelengths.
 * ExportNotes turns the two leftover counts into sentences.
 */
#include "reflections/ReflectionData.h"

#include "crystal/ReciprocalLattice.h"
#include "reflections/DataSet.h"
#include "reflections/ReflectionMeasurements.h"

#include "foundation/NumberFormat.h"

#include <algorithm>
#include <utility>

namespace reflections {

ReflectionData CollectReflectionData(const crystal::ReciprocalLattice& lattice, const DataSet& dataSet,
                                     const ReflectionMeasurements& measurements, double sourceWavelength,
                                     const crystal::CrystalStructure* structure) {
    const crystal::LatticeDefinition& definition = lattice.Definition();
    ReflectionData data;
    // Set before the group is looked up, since the lookup is given this cell.
    data.cell = definition.direct;
    // A lattice placed by hand names no group; its reflections carry no symmetry.
    if (auto group = crystal::SpaceGroup::Find(definition.spaceGroup, &data.cell)) data.group = *group;
    // The structure sized the lattice only if the lattice was generated from it.
    if (structure && !definition.structureFile.empty()) {
        data.title = structure->Name() + " in " + data.group.HermannMauguin();
        // A structure without a name leaves the default name in place, so the name is not blanked.
        if (!structure->Name().empty()) data.name = structure->Name();
        data.contents = structure->Contents();
    } else {
        data.title = "no structure, size factors stand in for |F|";
    }
    const std::vector<crystal::LatticePoint>& points = lattice.Points();
    // How many measured reflections each wavelength gave, in the order first met.
    std::vector<std::pair<double, std::size_t>> wavelengths;
    for (const Observation& seen : dataSet.Observations()) {
        const std::size_t point = seen.point;
        const auto measured = measurements.Of(point);
        if (!measured) {
            ++data.unmeasured;
            continue;
        }
        data.reflections.push_back(
            {points[point].H, points[point].K, points[point].L, measured->intensity, measured->sigma});
        // Wavelengths are matched exactly, so two that differ only in the last digits are counted
        // apart.
        const auto known = std::find_if(wavelengths.begin(), wavelengths.end(),
                                        [&](const auto& w) { return w.first == seen.wavelength; });
        if (known == wavelengths.end())
            wavelengths.emplace_back(seen.wavelength, 1);
        else
            ++known->second;
    }
    // The first of equal counts wins, so a tie goes to the wavelength met first.
    const auto most = std::max_element(wavelengths.begin(), wavelengths.end(),
                                       [](const auto& x, const auto& y) { return x.second < y.second; });
    data.wavelength = most == wavelengths.end() ? sourceWavelength : most->first;
    // With 3 reflections at 0.71 and 5 at 1.54, the wavelength is 1.54 and this is 8 - 5 = 3. With
    // nothing measured it is 0.
    data.otherWavelength = data.reflections.size() - (most == wavelengths.end() ? 0 : most->second);
    return data;
}

std::vector<std::string> ExportNotes(const ReflectionData& data) {
    std::vector<std::string> notes;
    // The total here is every observation: 2 unmeasured beside 8 measured reads "2 of 10".
    if (data.unmeasured > 0)
        notes.push_back(std::to_string(data.unmeasured) + " of " +
                        std::to_string(data.unmeasured + data.reflections.size()) +
                        " recorded reflections unmeasured: not crossed in a sweep's frames");
    // Here the total is the measured reflections alone, as unmeasured ones were never counted by
    // wavelength.
    if (data.otherWavelength > 0)
        notes.push_back(std::to_string(data.otherWavelength) + " of " +
                        std::to_string(data.reflections.size()) +
                        " measured reflections recorded at another wavelength than " +
                        foundation::FormatPlain(data.wavelength) + " Angstrom");
    return notes;
}

} // namespace reflections
