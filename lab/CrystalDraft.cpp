/*
 * Holds the crystal being edited apart from the laboratory's own. Generate sends the draft to the
 * laboratory, and Follow takes the laboratory's crystal back. Both note the definition last agreed
 * on, so Follow overwrites typed values only once the laboratory's crystal has become another.
 * Cell values are kept rounded as their fields show them, and an attached structure is compared
 * with them under the same rounding, when a cell value is entered and again in Generate.
 */
#include "lab/CrystalDraft.h"

#include "experiment/QuantityLimits.h"
#include "foundation/NumberFormat.h"
#include "foundation/TextExcerpt.h"
#include "lab/CrystalDefinitions.h"
#include "lab/Laboratory.h"

#include <cstddef>
#include <utility>

namespace lab {

using crystmath::CellParameters;

std::optional<std::string> CrystalDraft::EnterCell(const crystmath::UnitCell& cell) {
    crystmath::UnitCell& typed = typed_.cell;
    for (std::size_t i = 0; i < CellParameters.size(); ++i) {
        // Stored before it is checked: on a refusal the draft keeps this value and the earlier
        // ones, while the later ones stay as they were.
        typed.*CellParameters[i] = CellFieldLimits(i).Shown(cell.*CellParameters[i]);
        if (!CellFieldLimits(i).range.Holds(typed.*CellParameters[i]))
            return std::string(CellRangeMessage(i));
        // Tested together with the angles not yet replaced: going from 90/90/90 to 60/60/100, the
        // sets 60/90/90 and 60/60/90 must form cells too.
        if (!AnglesFormCell(typed.alpha, typed.beta, typed.gamma)) return std::string(NoCell);
        DropStructureIfEdited();
    }
    return std::nullopt;
}

void CrystalDraft::EnterResolution(double dMin) {
    typed_.resolution = foundation::ShownWithDecimals(dMin, experiment::fields::ResolutionDecimals);
}

void CrystalDraft::EnterSpaceGroup(std::string symbol) {
    // Kept unchecked, since the symbol is judged in Generate.
    typed_.spaceGroup = std::move(symbol);
}

std::optional<std::string> CrystalDraft::UseStructure(crystal::CrystalStructure structure) {
    // Comes before any change, so a refused structure leaves the draft untouched.
    if (std::optional<std::string> refusal = StructureCellRefusal(structure)) return refusal;
    ShowCell(structure.Cell());
    typed_.spaceGroup = structure.Group().HermannMauguin();
    structure_ = std::move(structure);
    return std::nullopt;
}

std::optional<std::string> CrystalDraft::Generate(Laboratory& lab) {
    if (std::optional<std::string> refusal = GenerationRefusal(typed_)) return refusal;
    // EnterSpaceGroup does not compare the structure with the new symbol, so that is done here,
    // before the structure is copied into the definition.
    DropStructureIfEdited();
    // Starts from the laboratory's definition to keep what the draft does not set, such as whether
    // the crystal is hidden.
    experiment::CrystalDefinition definition = lab.Model().Definition();
    definition.cell = typed_.cell;
    definition.resolution = typed_.resolution;
    definition.spaceGroup = typed_.spaceGroup;
    definition.structureName = structure_ ? structure_->FileName() : std::string();
    definition.structureText = structure_ ? structure_->Text() : std::string();
    // GenerationRefusal does not test the fields' ranges; this catches a value that EnterCell
    // refused but left in the draft.
    if (std::optional<std::string> refusal = CellGroupRefusal(definition)) return refusal;
    lab.GenerateLattice(definition, structure_);
    // Read back from the model, so the next Follow finds no difference and leaves the draft alone.
    followed_ = lab.Model().Definition();
    return std::nullopt;
}

void CrystalDraft::Follow(const Laboratory& lab) {
    const experiment::CrystalDefinition& defined = lab.Model().Definition();
    if (SameCrystal(defined, followed_)) return;
    followed_ = defined;
    ShowCell(defined.cell);
    EnterResolution(defined.resolution);
    typed_.spaceGroup = defined.spaceGroup;
    // Cleared first, so a crystal without a structure does not inherit the former one.
    structure_.reset();
    if (lab.Structure()) structure_ = *lab.Structure();
}

void CrystalDraft::ShowCell(const crystmath::UnitCell& cell) {
    for (std::size_t i = 0; i < CellParameters.size(); ++i)
        typed_.cell.*CellParameters[i] = CellFieldLimits(i).Shown(cell.*CellParameters[i]);
}

void CrystalDraft::DropStructureIfEdited() {
    if (structure_ && StructureEdited(*structure_, typed_)) structure_.reset();
}

std::optional<std::string> GenerationRefusal(const experiment::CrystalDefinition& typed) {
    const crystmath::UnitCell& c = typed.cell;
    if (!AnglesFormCell(c.alpha, c.beta, c.gamma)) return std::string(NoCell);
    if (!(typed.resolution > 0)) return std::string("Enter a resolution limit greater than 0 Angstroms.");
    const std::optional<crystal::SpaceGroup> group = crystal::SpaceGroup::Find(typed.spaceGroup);
    if (!group) return foundation::QuotedExcerpt(typed.spaceGroup) + " is not a known space group.";
    if (!CellFitsGroup(typed.cell, *group)) return std::string(CellMisfit);
    return std::nullopt;
}

std::optional<std::string> StructureCellRefusal(const crystal::CrystalStructure& structure) {
    for (std::size_t i = 0; i < CellParameters.size(); ++i)
        if (!CellFieldLimits(i).range.Holds(structure.Cell().*CellParameters[i]))
            return structure.FileName() + ": the cell lies outside 4 to 60 Angstroms or 55 to 140 degrees";
    return std::nullopt;
}

bool StructureEdited(const crystal::CrystalStructure& structure, const experiment::CrystalDefinition& typed) {
    // The structure's value is rounded before the exact comparison, because the typed one was:
    // 5.6402 shown as 5.640 is no edit.
    for (std::size_t i = 0; i < CellParameters.size(); ++i)
        if (typed.cell.*CellParameters[i] != CellFieldLimits(i).Shown(structure.Cell().*CellParameters[i]))
            return true;
    const std::optional<crystal::SpaceGroup> group = crystal::SpaceGroup::Find(typed.spaceGroup);
    // Compares the symbols of the groups found, not the text as typed; an unknown symbol counts as
    // an edit.
    return !group || group->HermannMauguin() != structure.Group().HermannMauguin();
}

bool SameCrystal(const experiment::CrystalDefinition& a, const experiment::CrystalDefinition& b) {
    return a.cell == b.cell && a.resolution == b.resolution && a.spaceGroup == b.spaceGroup &&
           a.structureName == b.structureName && a.structureText == b.structureText;
}

} // namespace lab
