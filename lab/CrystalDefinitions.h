#pragma once

#include "crystal/CrystalStructure.h"
#include "experiment/ExperimentModel.h"
#include "experiment/QuantityLimits.h"

#include <cstddef>
#include <optional>
#include <string>

// The rules a crystal's definition keeps, whoever gives it: the cell dialog, an
// experiment file or the command line.
namespace lab {

// The cell dialog's words for a value outside a field's range, and for angles that form no cell.
inline constexpr const char* LengthRange = "Enter a value from 4 to 60 Angstroms.";
inline constexpr const char* AngleRange = "Enter a value from 55 to 140 degrees.";
inline constexpr const char* NoCell = "These angles do not form a unit cell.";
inline constexpr const char* CellMisfit = "The cell does not fit the space group's crystal system.";

// The range and decimals of the cell's value `index` (a, b, c, α, β, γ).
experiment::FieldLimits CellFieldLimits(std::size_t index);
// The cell dialog's words for a value of the cell outside its range.
const char* CellRangeMessage(std::size_t index);

// Whether three angles (degrees) form a cell of positive volume.
bool AnglesFormCell(double alpha, double beta, double gamma);
// Whether `cell` fits `group`'s crystal system within half a unit of the fields' last decimal.
bool CellFitsGroup(const crystmath::UnitCell& cell, const crystal::SpaceGroup& group);
// Why the cell, the resolution limit and the space group of `definition` cannot be the
// crystal's (a cell outside the fields' ranges or forming none, a limit not above 0, an
// unknown group or one the cell does not fit); nothing when they can.
std::optional<std::string> CellGroupRefusal(const experiment::CrystalDefinition& definition);
// Why `definition` cannot be the crystal (a cell outside the fields' ranges or forming none, an
// unknown group, a structure that cannot be read, draws the generator cannot take); nothing when it can.
std::optional<std::string> DefinitionRefusal(const experiment::CrystalDefinition& definition,
                                             const std::string& draws);
// `definition` with its cell and resolution as the dialog's fields show them.
experiment::CrystalDefinition AsShown(experiment::CrystalDefinition definition);
// The centring of the crystal's space group (P when the group is unknown).
char DefinedCentring(const experiment::CrystalDefinition& definition);
// The structure the definition carries as CIF text; nothing without one. Throws StructureError.
std::optional<crystal::CrystalStructure> StructureOf(const experiment::CrystalDefinition& definition);

} // namespace lab
