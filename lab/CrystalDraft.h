#pragma once

#include "crystal/CrystalStructure.h"
#include "experiment/ExperimentModel.h"

#include <optional>
#include <string>

namespace lab {

class Laboratory;

// The crystal as the user fills it in before "Update R.L.": the cell and the resolution
// limit as the cell dialog's fields take them (rounded to their decimals), the space
// group as typed, and a structure read from a file. Refusals are the dialog's words.
class CrystalDraft {
public:
    // The cell's six values, each taken in turn as leaving its field takes it: a value
    // outside its field's range, or angles that form no cell, is refused. A structure whose
    // cell was changed no longer describes the crystal, and is dropped.
    std::optional<std::string> EnterCell(const crystmath::UnitCell& cell);
    void EnterResolution(double dMin);
    void EnterSpaceGroup(std::string symbol);
    // The structure's cell and space group become the draft's, and it sizes the points of
    // the next lattices; refused when its cell lies outside the fields' ranges.
    std::optional<std::string> UseStructure(crystal::CrystalStructure structure);
    // "Update R.L.": the laboratory's crystal becomes the draft, its lattice generated anew.
    // Refused, with nothing changed, for angles that form no cell, a limit not above 0, an
    // unknown space group or one the cell does not fit.
    std::optional<std::string> Generate(Laboratory& lab);
    // A crystal defined otherwise than from this draft (an experiment file) becomes the draft.
    void Follow(const Laboratory& lab);

    const experiment::CrystalDefinition& Typed() const { return typed_; }
    const crystal::CrystalStructure* Structure() const { return structure_ ? &*structure_ : nullptr; }

private:
    // The fields show `cell`, each value rounded as its field rounds it.
    void ShowCell(const crystmath::UnitCell& cell);
    void DropStructureIfEdited();

    // The cell, limit and group as typed; the rest of it is the laboratory's.
    experiment::CrystalDefinition typed_;
    std::optional<crystal::CrystalStructure> structure_;
    experiment::CrystalDefinition followed_;
};

// Why the cell dialog refuses "Update R.L." for the crystal as typed: angles that form no
// cell, a resolution limit not above 0, an unknown space group or one the cell does not
// fit, checked in that order; nothing when it generates.
std::optional<std::string> GenerationRefusal(const experiment::CrystalDefinition& typed);
// Why the cell fields cannot show `structure`'s cell; nothing when they can.
std::optional<std::string> StructureCellRefusal(const crystal::CrystalStructure& structure);
// Whether the cell or space group typed no longer describe `structure`: a value that differs
// from the structure's as its field shows it, or another space group.
bool StructureEdited(const crystal::CrystalStructure& structure, const experiment::CrystalDefinition& typed);
// Whether two definitions give the same crystal, whether hidden or not.
bool SameCrystal(const experiment::CrystalDefinition& a, const experiment::CrystalDefinition& b);

} // namespace lab
