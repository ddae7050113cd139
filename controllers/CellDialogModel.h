#pragma once

#include "crystal/CrystalStructure.h"
#include "lab/Laboratory.h"
#include "scene/LatticeVisibility.h"
#include "toolkit/ControlModels.h"
#include "toolkit/LimitedControls.h"
#include "toolkit/NumericEditModel.h"
#include "toolkit/Services.h"
#include "toolkit/SettingsStore.h"

#include <optional>
#include <string>

namespace controllers {

// The unit cell dialog ("Reciprocal Lattice"): the direct cell, resolution
// limit and space group the user types or loads from a structure file, the
// reciprocal cell derived from them, "Update R.L." (which generates the
// lattice), "Always Visible" and "Show Absent". The direct cell, the limit, the
// space group and the structure file persist between runs.
class CellDialogModel {
public:
    CellDialogModel(experiment::ExperimentModel& model, crystal::ReciprocalLattice& lattice,
                    lab::Laboratory& lab, scene::LatticeVisibility& latticeVisibility,
                    toolkit::Services& services, toolkit::SettingsStore& settings);
    CellDialogModel(const CellDialogModel&) = delete;
    CellDialogModel& operator=(const CellDialogModel&) = delete;

    toolkit::WindowModel window;
    // The direct cell: ångström and degrees.
    toolkit::NumericEditModel aField = toolkit::FieldFor(experiment::fields::CellLength, 5);
    toolkit::NumericEditModel bField = toolkit::FieldFor(experiment::fields::CellLength, 5);
    toolkit::NumericEditModel cField = toolkit::FieldFor(experiment::fields::CellLength, 5);
    toolkit::NumericEditModel alphaField = toolkit::FieldFor(experiment::fields::CellAngle, 90);
    toolkit::NumericEditModel betaField = toolkit::FieldFor(experiment::fields::CellAngle, 90);
    toolkit::NumericEditModel gammaField = toolkit::FieldFor(experiment::fields::CellAngle, 90);
    toolkit::NumericEditModel volumeField{1, 0, 0, 1000}; // Å³
    // The reciprocal cell, shown: reciprocal ångström and degrees.
    toolkit::NumericEditModel aStarField{4, 4, 60, 0.2};
    toolkit::NumericEditModel bStarField{4, 4, 60, 0.2};
    toolkit::NumericEditModel cStarField{4, 4, 60, 0.2};
    toolkit::NumericEditModel alphaStarField{2, 55, 140, 90};
    toolkit::NumericEditModel betaStarField{2, 55, 140, 90};
    toolkit::NumericEditModel gammaStarField{2, 55, 140, 90};
    toolkit::NumericEditModel reciprocalVolumeField{3, 0, 0, 8}; // 1000 V*, Å⁻³
    toolkit::NumericEditModel resolutionField{experiment::fields::ResolutionDecimals, 10, 170,
                                              1.2}; // ångström
    toolkit::ButtonModel updateButton{"Update R.L."};
    toolkit::CheckBoxModel alwaysVisible{false};
    toolkit::TextModel pointCountLabel{"# R.L. Points = 0"};
    // A Hermann–Mauguin symbol or a number 1–230, read by "Update R.L.".
    toolkit::TextModel spaceGroupField{"P 1"};
    toolkit::CheckBoxModel showAbsent{true};
    // The windows ask for a file, then call LoadStructure.
    toolkit::ButtonModel loadStructureButton{"Load Structure…"};
    toolkit::ButtonModel unloadStructureButton{"Unload Structure"};
    toolkit::TextModel structureLabel{"No structure"};
    // "Hide Crystal": the crystal becomes a mystery for an exercise; the windows hide
    // its cell, space group, structure and the lattice points' h k l.
    toolkit::CheckBoxModel hideCrystal{false};

    // Shows the dialog. When it was hidden: restores the stored values, then
    // ShowReciprocalCell (unless the restored angles form no cell). The structure
    // file of the last run is loaded as the model is made, at the program's start.
    void Show();
    // The user closed the dialog: stores the values and hides it.
    void Close();
    // The program ends: stores the values if the dialog was shown since it was last closed.
    void ProgramEnds();

    // The crystal filled in as the user fills in the dialog: each number shown with its
    // field's decimals and checked as leaving the field checks it (a warning for a value
    // out of range or angles that form no cell). "Update R.L." then generates the lattice.
    void EnterCell(const crystmath::UnitCell& cell);
    void EnterResolution(double dMin);
    void EnterSpaceGroup(const std::string& symbol);

    void ShowReciprocalCell();
    // Refuses an impossible or flat direct cell with a warning; true when the cell is usable.
    bool CheckDirectCell();
    // "Update R.L.": the lattice of the cell as the dialog shows it, within the
    // resolution limit. A cell that cannot exist or a limit that is not positive
    // is refused with a warning, and the old lattice stays.
    void GenerateLattice();

    // Reads a CIF file and uses it as UseStructure does. A file that cannot be used
    // is refused with a message naming it and the problem; the old crystal stays.
    // A structure whose symbols name another group than its operators loads with a warning.
    bool LoadStructure(const std::string& path);
    // A structure read before: fills the six cell fields and the space group, and
    // the next generations take their sizes from its |F|. A cell the fields cannot
    // show is refused with a message; the old crystal stays.
    bool UseStructure(crystal::CrystalStructure structure);
    // Tools → Examples: LoadStructure, then "Update R.L." at once.
    bool LoadStructureAndGenerate(const std::string& path);
    // The next generations draw random sizes again.
    void UnloadStructure();

    const crystal::CrystalStructure* Structure() const { return structure_ ? &*structure_ : nullptr; }

private:
    bool DirectCellPossible() const;
    void DirectFieldExit(toolkit::NumericEditModel& field);
    void DirectFieldInvalidEntry(toolkit::NumericEditModel& field, const char* text);
    void Restore();
    // Loads the structure file of the last run; a file that fails is reported, under its
    // own title, and forgotten at once.
    void RestoreStructure();
    // Reads a structure file into structure_ and shows it; the reason when it cannot be used.
    std::optional<std::string> ReadStructure(const std::string& path);
    // Makes the structure the crystal's: its cell and group in the fields, its label.
    void Adopt(crystal::CrystalStructure structure);
    void ShowStructure();
    // A structure whose cell or space group the user changed no longer describes the
    // crystal: it is unloaded, and the label says why.
    void UnloadStructureIfEdited();
    bool StructureEdited() const;
    // Writes the values if the dialog was shown since they were last written.
    void Store();
    void ShowPointCount();
    // A crystal defined elsewhere is shown in the fields, with its structure.
    void OnDefinitionChanged();
    // The crystal as the fields and the structure show it.
    experiment::CrystalDefinition ShownDefinition() const;
    crystmath::UnitCell ShownCell() const;

    experiment::ExperimentModel& model_;
    crystal::ReciprocalLattice& lattice_;
    lab::Laboratory& lab_;
    scene::LatticeVisibility& latticeVisibility_;
    toolkit::Services& services_;
    toolkit::SettingsStore& settings_;
    std::optional<crystal::CrystalStructure> structure_;
    // The structure came with an experiment file, not from a file of its own the next run could read.
    bool structureEmbedded_ = false;
    bool shownSinceClose_ = false;
    experiment::CrystalDefinition definedBefore_;
};

} // namespace controllers
