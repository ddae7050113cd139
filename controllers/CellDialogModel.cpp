/*
 * Keeps the dialog's fields, the loaded structure and the generated lattice in agreement. Values
 * typed, restored from the settings or read from a structure land in the fields; leaving a direct
 * field refreshes the reciprocal group, and "Update R.L." gathers the fields into a
 * CrystalDefinition from which the laboratory generates. The way back is the model's change
 * notification, which refills the fields when the crystal was defined elsewhere. A loaded
 * structure is tied to its own cell and space group: leaving a direct field, generating or storing
 * drops it once those were edited.
 */
#include "controllers/CellDialogModel.h"

#include "foundation/TextExcerpt.h"
#include "lab/CrystalDefinitions.h"
#include "lab/CrystalDraft.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace controllers {
namespace {

// This section name and the keys below are how values are found in the settings file, so renaming
// one loses what earlier runs stored.
constexpr const char* Section = "TUnitCellForm";
constexpr const char* InvalidInput = "Invalid Input!";
constexpr const char* StructureNotLoaded = "Structure Not Loaded";
using lab::AngleRange;
using lab::LengthRange;
using lab::NoCell;
constexpr const char* SpaceGroupKey = "e_SpaceGroup_Text";
constexpr const char* StructureKey = "Structure_FileName";

// Ties a settings key to its field by pointer to member, so that Restore and Store loop over the
// same table and cannot disagree about a key.
struct StoredField {
    const char* key;
    toolkit::NumericEditModel CellDialogModel::*field;
    bool ranged; // the field refuses a value outside its range when it is left
};

// Restore checks the range only for rows marked true, so any number stored for the resolution
// limit is taken.
constexpr StoredField StoredFields[] = {
    {"ea_Value", &CellDialogModel::aField, true},
    {"eb_Value", &CellDialogModel::bField, true},
    {"ec_Value", &CellDialogModel::cField, true},
    {"eal_Value", &CellDialogModel::alphaField, true},
    {"ebe_Value", &CellDialogModel::betaField, true},
    {"ega_Value", &CellDialogModel::gammaField, true},
    {"e_ResLimit_Value", &CellDialogModel::resolutionField, false},
};

// The six direct fields and the cell parameter each shows.
struct DirectField {
    toolkit::NumericEditModel CellDialogModel::*field;
    double crystmath::UnitCell::*parameter;
};

// Copies between the fields and a UnitCell loop over this table, so a parameter cannot end up in
// another one's field.
constexpr DirectField DirectFields[] = {
    {&CellDialogModel::aField, &crystmath::UnitCell::a},
    {&CellDialogModel::bField, &crystmath::UnitCell::b},
    {&CellDialogModel::cField, &crystmath::UnitCell::c},
    {&CellDialogModel::alphaField, &crystmath::UnitCell::alpha},
    {&CellDialogModel::betaField, &crystmath::UnitCell::beta},
    {&CellDialogModel::gammaField, &crystmath::UnitCell::gamma},
};

// Up to 15 significant digits with "." whatever the locale.
std::string FormatStored(double value) {
    // to_chars writes no terminating null, so the string is built up to the returned pointer. The
    // general format drops trailing zeros: 90 becomes "90" and 5.43 becomes "5.43". The buffer has
    // room for 15 digits with sign, point and exponent.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

} // namespace

CellDialogModel::CellDialogModel(experiment::ExperimentModel& model, crystal::ReciprocalLattice& lattice,
                                 lab::Laboratory& lab, scene::LatticeVisibility& latticeVisibility,
                                 toolkit::Services& services, toolkit::SettingsStore& settings)
    : model_(model), lattice_(lattice), lab_(lab), latticeVisibility_(latticeVisibility), services_(services),
      settings_(settings) {
    // The handlers hold `this` and a reference to a member field; both stay valid while the model
    // lives, as it can be neither copied nor moved.
    const auto wire = [this](toolkit::NumericEditModel& field, const char* rangeMessage) {
        field.OnInvalidEntry([this, &field, rangeMessage] { DirectFieldInvalidEntry(field, rangeMessage); });
        field.OnExit([this, &field] {
            toolkit::RunHandler(services_.Messages, [this, &field] { DirectFieldExit(field); });
        });
    };
    for (toolkit::NumericEditModel* length : {&aField, &bField, &cField})
        wire(*length, LengthRange);
    for (toolkit::NumericEditModel* angle : {&alphaField, &betaField, &gammaField})
        wire(*angle, AngleRange);
    alwaysVisible.OnClick([this] { latticeVisibility_.SetAlwaysVisible(alwaysVisible.Checked()); });
    showAbsent.OnClick([this] { latticeVisibility_.ShowAbsent(showAbsent.Checked()); });
    unloadStructureButton.OnClick([this] { UnloadStructure(); });
    unloadStructureButton.SetEnabled(false);
    spaceGroupField.SetHint("A Hermann–Mauguin symbol or a number from 1 to 230, read by \"Update R.L.\"");
    showAbsent.SetHint(
        "Draw the reflections that never diffract: absent by the space group or extinct by the atoms");
    loadStructureButton.SetHint(
        "Read a structure from a CIF file: its cell, space group and atoms size the points");
    unloadStructureButton.SetHint("Size the lattice points at random again");
    hideCrystal.SetHint("Make the crystal a mystery for an exercise: its cell, space group, structure and "
                        "the reflections' h k l are no longer shown");
    updateButton.OnClick([this] { toolkit::RunHandler(services_.Messages, [this] { GenerateLattice(); }); });
    // These fields only display: ShowReciprocalCell computes them from the direct cell.
    for (toolkit::NumericEditModel* readout :
         {&volumeField, &aStarField, &bStarField, &cStarField, &alphaStarField, &betaStarField,
          &gammaStarField, &reciprocalVolumeField})
        readout->SetReadOnly(true);
    // Must come after the unload button is disabled above, because a structure that loads enables
    // it again through ShowStructure.
    RestoreStructure();
    model_.Changed().Connect([this](unsigned parts) {
        if (parts & experiment::changed::Definition) OnDefinitionChanged();
    });
}

void CellDialogModel::Show() {
    // Restoring only when the dialog was hidden keeps a second Show from overwriting what is being
    // typed in an open one.
    if (!window.Visible()) {
        Restore();
        toolkit::RunHandler(services_.Messages, [this] {
            if (DirectCellPossible()) ShowReciprocalCell();
        });
        // Marks the values as due for storing. Store clears the mark, so Close followed by
        // ProgramEnds writes them once.
        shownSinceClose_ = true;
    }
    window.Show();
}

void CellDialogModel::Close() {
    Store();
    window.Hide();
}

void CellDialogModel::ProgramEnds() {
    Store();
}

void CellDialogModel::EnterCell(const crystmath::UnitCell& cell) {
    for (const DirectField& direct : DirectFields) {
        toolkit::NumericEditModel& field = this->*direct.field;
        field.SetValue(cell.*direct.parameter);
        field.Leave();
    }
}

void CellDialogModel::EnterResolution(double dMin) {
    // Only the six direct fields have an exit handler from this class, so the limit is not judged
    // here but when a lattice is generated.
    resolutionField.SetValue(dMin);
}

void CellDialogModel::EnterSpaceGroup(const std::string& symbol) {
    spaceGroupField.SetText(symbol);
}

void CellDialogModel::ShowReciprocalCell() {
    const crystmath::CellGeometry direct(ShownCell());
    volumeField.SetValue(direct.volume);
    aStarField.SetValue(direct.reciprocal.a);
    bStarField.SetValue(direct.reciprocal.b);
    cStarField.SetValue(direct.reciprocal.c);
    alphaStarField.SetValue(direct.reciprocal.alpha);
    betaStarField.SetValue(direct.reciprocal.beta);
    gammaStarField.SetValue(direct.reciprocal.gamma);
    // Shown as 1000 times the reciprocal volume to keep the number readable: a cell of 5 × 5 × 5 Å
    // with right angles has a volume of 125 Å³ and shows 8.
    reciprocalVolumeField.SetValue(1000.0 / direct.volume);
}

// Looks at the angles alone, since whether three angles can close into a cell does not depend on
// the lengths.
bool CellDialogModel::DirectCellPossible() const {
    const double al = alphaField.Value(), be = betaField.Value(), ga = gammaField.Value();
    return lab::AnglesFormCell(al, be, ga);
}

bool CellDialogModel::CheckDirectCell() {
    if (DirectCellPossible()) return true;
    services_.Messages.Show(toolkit::MessageKind::Warning, InvalidInput, NoCell);
    return false;
}

void CellDialogModel::DirectFieldExit(toolkit::NumericEditModel& field) {
    const double value = field.Value();
    // An entry out of range is reported through DirectFieldInvalidEntry; returning here avoids a
    // second message about it.
    if (value < field.MinValue() || value > field.MaxValue()) return;
    // The reciprocal group keeps the values of the last cell that exists.
    if (!CheckDirectCell()) {
        field.RequestFocus();
        return;
    }
    ShowReciprocalCell();
    // Reached only with angles that form a cell, so passing through an impossible set of angles
    // while editing does not yet unload the structure.
    UnloadStructureIfEdited();
}

void CellDialogModel::DirectFieldInvalidEntry(toolkit::NumericEditModel& field, const char* text) {
    services_.Messages.Show(toolkit::MessageKind::Warning, InvalidInput, text);
    field.RequestFocus();
}

void CellDialogModel::GenerateLattice() {
    // Every field is read before anything changes, so a refusal keeps the old lattice.
    if (const std::optional<std::string> refusal = lab::GenerationRefusal(ShownDefinition())) {
        services_.Messages.Show(toolkit::MessageKind::Warning, InvalidInput, *refusal);
        return;
    }
    // Comes after the first refusal, so a definition refused there leaves the structure loaded.
    UnloadStructureIfEdited();
    // Read again because the unload may have emptied structureName and structureText, which
    // ShownDefinition takes from structure_.
    const experiment::CrystalDefinition definition = ShownDefinition();
    // At this second refusal an edited structure is already unloaded, while the lattice is still
    // the old one.
    if (const std::optional<std::string> refusal = lab::CellGroupRefusal(definition)) {
        services_.Messages.Show(toolkit::MessageKind::Warning, InvalidInput, *refusal);
        return;
    }
    lab_.GenerateLattice(definition, structure_);
    ShowPointCount();
    latticeVisibility_.Apply();
}

void CellDialogModel::ShowPointCount() {
    pointCountLabel.SetText("# R.L. Points = " + std::to_string(lattice_.Count()));
}

experiment::CrystalDefinition CellDialogModel::ShownDefinition() const {
    // Starts from the model's definition so that members without a field in this dialog keep their
    // values.
    experiment::CrystalDefinition definition = model_.Definition();
    definition.cell = ShownCell();
    definition.resolution = resolutionField.Value();
    definition.spaceGroup = spaceGroupField.Text();
    definition.structureName = structure_ ? structure_->FileName() : std::string();
    definition.structureText = structure_ ? structure_->Text() : std::string();
    return definition;
}

crystmath::UnitCell CellDialogModel::ShownCell() const {
    crystmath::UnitCell cell;
    for (const DirectField& direct : DirectFields)
        cell.*direct.parameter = (this->*direct.field).Value();
    return cell;
}

void CellDialogModel::OnDefinitionChanged() {
    const experiment::CrystalDefinition& defined = model_.Definition();
    // Only a crystal defined elsewhere (an experiment file) is shown: the hidden flag
    // leaves the fields as typed, and the dialog's own Update R.L. shows what it defined.
    const bool redefined = !lab::SameCrystal(defined, definedBefore_);
    // Remembered before the early return below, so the next notification is compared with this
    // definition even when the fields are left alone.
    definedBefore_ = defined;
    if (!redefined || lab::SameCrystal(defined, ShownDefinition())) return;
    structure_.reset();
    // A copy, so that unloading in the dialog resets only the dialog's structure and the
    // laboratory's stays until the next generation.
    if (lab_.Structure()) structure_ = *lab_.Structure();
    structureEmbedded_ = structure_.has_value();
    for (const DirectField& direct : DirectFields)
        (this->*direct.field).SetValue(defined.cell.*direct.parameter);
    resolutionField.SetValue(defined.resolution);
    spaceGroupField.SetText(defined.spaceGroup);
    ShowReciprocalCell();
    ShowStructure();
    ShowPointCount();
    latticeVisibility_.Apply();
}

bool CellDialogModel::LoadStructure(const std::string& path) {
    const std::optional<std::string> refusal = ReadStructure(path);
    if (refusal) services_.Messages.Show(toolkit::MessageKind::Warning, InvalidInput, *refusal);
    return !refusal;
}

// Nothing changes until both the reading and the cell check have passed, so a returned reason
// means the old crystal is still in place. The reason is returned, not shown, because
// LoadStructure and RestoreStructure report it under different titles.
std::optional<std::string> CellDialogModel::ReadStructure(const std::string& path) {
    std::optional<crystal::CrystalStructure> structure;
    try {
        structure = crystal::CrystalStructure::Read(path);
    } catch (const crystal::StructureError& e) {
        // Only a StructureError becomes a refusal; other exceptions pass on to the caller.
        return e.what();
    }
    if (std::optional<std::string> refusal = lab::StructureCellRefusal(*structure)) return refusal;
    // Taken before the move below, after which *structure must not be read; the message gets the
    // file name from structure_ instead.
    const std::string symmetryNote = structure->SymmetryNote();
    Adopt(std::move(*structure));
    if (!symmetryNote.empty())
        services_.Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                structure_->FileName() + ": the space group is " + symmetryNote + ".");
    return std::nullopt;
}

bool CellDialogModel::UseStructure(crystal::CrystalStructure structure) {
    if (const std::optional<std::string> refusal = lab::StructureCellRefusal(structure)) {
        services_.Messages.Show(toolkit::MessageKind::Warning, InvalidInput, *refusal);
        return false;
    }
    Adopt(std::move(structure));
    return true;
}

// Expects a structure that StructureCellRefusal has accepted, as both callers ensure. It fills the
// fields only: the lattice stays as it is until the next generation.
void CellDialogModel::Adopt(crystal::CrystalStructure structure) {
    structure_ = std::move(structure);
    // Set for a structure read by path, so Store keeps that path; OnDefinitionChanged sets the
    // flag again for one that came with a definition.
    structureEmbedded_ = false;
    for (const DirectField& direct : DirectFields)
        (this->*direct.field).SetValue(structure_->Cell().*direct.parameter);
    spaceGroupField.SetText(structure_->Group().HermannMauguin());
    if (DirectCellPossible()) ShowReciprocalCell();
    ShowStructure();
}

bool CellDialogModel::LoadStructureAndGenerate(const std::string& path) {
    if (!LoadStructure(path)) return false;
    // Goes the same way as the user's click. The result tells only that the structure loaded: if
    // the generation is refused, its warning is shown and this still returns true.
    updateButton.Click();
    return true;
}

void CellDialogModel::UnloadStructure() {
    // The cell and space group fields keep the structure's values, and the present lattice stays
    // until it is generated again.
    structure_.reset();
    structureEmbedded_ = false;
    ShowStructure();
}

void CellDialogModel::ShowStructure() {
    if (!structure_) {
        structureLabel.SetText("No structure");
    } else {
        std::string label = "Structure: " + structure_->Name() + " (" + structure_->FileName() + ")";
        // Empty notes are skipped, so a structure without any shows just its name and file; each
        // other note follows after "; ".
        for (const std::string& note : {structure_->SymmetryNote(), structure_->IonNote()})
            if (!note.empty()) label += "; " + note;
        structureLabel.SetText(label);
    }
    unloadStructureButton.SetEnabled(structure_.has_value());
}

// Needs a loaded structure, which UnloadStructureIfEdited tests first. Only the cell and the space
// group of `typed` are filled in; its other members keep their defaults.
bool CellDialogModel::StructureEdited() const {
    // A field whose text is no number leaves its value of the cell as loaded.
    experiment::CrystalDefinition typed;
    for (const DirectField& direct : DirectFields) {
        const toolkit::NumericEditModel& field = this->*direct.field;
        double& parameter = typed.cell.*direct.parameter;
        if (!foundation::ParseNumber(field.Text(), parameter))
            parameter = field.Shown(structure_->Cell().*direct.parameter);
    }
    typed.spaceGroup = spaceGroupField.Text();
    return lab::StructureEdited(*structure_, typed);
}

void CellDialogModel::UnloadStructureIfEdited() {
    if (!structure_ || !StructureEdited()) return;
    // Copied first, because UnloadStructure resets structure_. The label is set last, because
    // UnloadStructure also writes the plain "No structure" into it.
    const std::string file = structure_->FileName();
    UnloadStructure();
    structureLabel.SetText("No structure: " + file + " was unloaded, as its cell or space group was changed");
}

void CellDialogModel::RestoreStructure() {
    const std::optional<std::string> path = settings_.ReadSection(Section).Find(StructureKey);
    // A missing key and an empty path both mean that no structure was stored, so neither is
    // reported.
    if (!path || path->empty()) return;
    if (const std::optional<std::string> refusal = ReadStructure(*path)) {
        // Forgotten at once, so a file that cannot be used is not tried again at the next start,
        // even if this run ends without storing the dialog's values. Should the settings file
        // refuse the change, the next start reports the file again: nothing worse.
        settings_.WriteSection(Section, {{StructureKey, ""}});
        services_.Messages.Show(toolkit::MessageKind::Warning, StructureNotLoaded,
                                "The structure of the last run is not loaded. " + *refusal);
    }
}

void CellDialogModel::Restore() {
    const toolkit::SettingsSection section = settings_.ReadSection(Section);
    // A stored value the field would refuse is left out, as one that is no number.
    for (const StoredField& stored : StoredFields) {
        toolkit::NumericEditModel& field = this->*stored.field;
        const std::optional<std::string> text = section.Find(stored.key);
        double value = 0;
        // The order matters: the range test uses the number ParseNumber has just written to
        // `value`. An entry that fails leaves the field with the value it had.
        if (text && foundation::ParseNumber(*text, value) && (!stored.ranged || field.InRange(value)))
            field.SetValue(value);
    }
    if (const std::optional<std::string> symbol = section.Find(SpaceGroupKey))
        spaceGroupField.SetText(*symbol);
}

void CellDialogModel::Store() {
    if (!shownSinceClose_) return;
    // Cleared before writing, so a write that fails is reported once and not tried again when the
    // program ends.
    shownSinceClose_ = false;
    // Comes before the path is stored below, so a structure that no longer matches the fields is
    // not loaded at the next start.
    UnloadStructureIfEdited();
    // A field whose text is no number is left out, so the file keeps its last value for it.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const StoredField& stored : StoredFields) {
        double value = 0;
        if (foundation::ParseNumber((this->*stored.field).Text(), value))
            entries.emplace_back(stored.key, FormatStored(value));
    }
    entries.emplace_back(SpaceGroupKey, spaceGroupField.Text());
    // A structure that came with a definition has no path to store; the empty entry also replaces
    // the path of an earlier run, and RestoreStructure reads it as none.
    entries.emplace_back(StructureKey,
                         structure_ && !structureEmbedded_ ? structure_->Path() : std::string());
    if (const auto reason = settings_.WriteSection(Section, entries))
        services_.Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                "The unit cell could not be saved in " + settings_.FilePath() + ": " +
                                    *reason + ".");
}

} // namespace controllers
