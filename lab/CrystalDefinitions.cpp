/*
 * Judges crystal definitions and brings them to the form the cell fields show. CellGroupRefusal
 * goes from the single values to the angles together, the resolution limit and the space group,
 * and returns the first objection; DefinitionRefusal adds the structure text and the random draws.
 * A refusal is a message, and an empty optional means acceptance.
 */
#include "lab/CrystalDefinitions.h"

#include "crystal/RandomSource.h"
#include "crystmath/DegreeTrig.h"
#include "experiment/QuantityLimits.h"
#include "foundation/NumberFormat.h"
#include "foundation/TextExcerpt.h"

namespace lab {
namespace {

// 1 − cos²α − cos²β − cos²γ + 2·cosα·cosβ·cosγ is the squared volume of a cell with
// unit edges. Flat cells such as 60/60/120 leave about 1e-16 of rounding, not 0.
constexpr double MinUnitVolumeSquared = 1e-9;
// Half a unit of the last decimal the cell fields show.
constexpr double LengthTolerance = 0.0005; // ångström
constexpr double AngleTolerance = 0.005;   // degrees

} // namespace

experiment::FieldLimits CellFieldLimits(std::size_t index) {
    // Indices 0 to 2 are the lengths and 3 to 5 the angles, in the order of CellParameters.
    return index < 3 ? experiment::fields::CellLength : experiment::fields::CellAngle;
}

const char* CellRangeMessage(std::size_t index) {
    return index < 3 ? LengthRange : AngleRange;
}

bool AnglesFormCell(double alpha, double beta, double gamma) {
    const double ca = crystmath::CosDeg(alpha), cb = crystmath::CosDeg(beta), cg = crystmath::CosDeg(gamma);
    // 90/90/90 gives 1, and 60/60/120 gives 1 − 0.75 − 0.25 = 0. Angles that cannot meet at a
    // corner go below zero: 60/60/140 gives about −0.47.
    return 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg > MinUnitVolumeSquared;
}

bool CellFitsGroup(const crystmath::UnitCell& cell, const crystal::SpaceGroup& group) {
    return group.CellFits(cell, LengthTolerance, AngleTolerance);
}

std::optional<std::string> CellGroupRefusal(const experiment::CrystalDefinition& definition) {
    const crystmath::UnitCell& cell = definition.cell;
    for (std::size_t i = 0; i < crystmath::CellParameters.size(); ++i)
        if (!CellFieldLimits(i).Takes(cell.*crystmath::CellParameters[i]))
            return std::string(CellRangeMessage(i));
    if (!AnglesFormCell(cell.alpha, cell.beta, cell.gamma)) return std::string(NoCell);
    // Written as a negation so that NaN is refused too.
    if (!(definition.resolution > 0))
        return std::string("The resolution limit is not greater than 0 Angstroms.");
    const std::optional<crystal::SpaceGroup> group = crystal::SpaceGroup::Find(definition.spaceGroup);
    if (!group) return foundation::QuotedExcerpt(definition.spaceGroup) + " is not a known space group.";
    // Comes after the lookup, since only a known group can be asked whether the cell fits.
    if (!CellFitsGroup(cell, *group)) return std::string(CellMisfit);
    return std::nullopt;
}

std::optional<std::string> DefinitionRefusal(const experiment::CrystalDefinition& definition,
                                             const std::string& draws) {
    if (std::optional<std::string> refusal = CellGroupRefusal(definition)) return refusal;
    try {
        // Reads the structure only to see whether it throws; the result is dropped. Empty text
        // passes, and exceptions other than StructureError reach the caller.
        StructureOf(definition);
    } catch (const crystal::StructureError& e) {
        return std::string(e.what());
    }
    // A temporary source takes the draws, so the check leaves no generator changed. Empty draws
    // skip it.
    if (!draws.empty() && !crystal::RandomSource().RestoreState(draws))
        return std::string("The lattice's random draws are damaged.");
    return std::nullopt;
}

experiment::CrystalDefinition AsShown(experiment::CrystalDefinition definition) {
    for (std::size_t i = 0; i < crystmath::CellParameters.size(); ++i) {
        double& parameter = definition.cell.*crystmath::CellParameters[i];
        // Uses the same rounding as the draft's fields, so a definition from a file and one typed
        // by hand compare equal.
        parameter = CellFieldLimits(i).Shown(parameter);
    }
    definition.resolution =
        foundation::ShownWithDecimals(definition.resolution, experiment::fields::ResolutionDecimals);
    return definition;
}

char DefinedCentring(const experiment::CrystalDefinition& definition) {
    const std::optional<crystal::SpaceGroup> group =
        crystal::SpaceGroup::Find(definition.spaceGroup, &definition.cell);
    return group ? group->Centring() : 'P';
}

std::optional<crystal::CrystalStructure> StructureOf(const experiment::CrystalDefinition& definition) {
    if (definition.structureText.empty()) return std::nullopt;
    return crystal::CrystalStructure::FromText(definition.structureText, definition.structureName);
}

} // namespace lab
