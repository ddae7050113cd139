/*
 * Holds the behaviour behind the unit cell dialog: checking the direct cell, deriving the
 * reciprocal one and keeping the typed values in the settings store. Leaving a direct cell field
 * leads through the range and angle checks to ShowReciprocalCell, which updates the shared
 * simulation state and the derived fields. Show restores the stored values when the window was
 * hidden, and Close or ProgramEnds writes them back, with shownSinceClose_ limiting that to one
 * write per showing.
 */
#include "lattice/UnitCellForm.h"

#include "core/Shutter.h"
#include "crystmath/DegreeTrig.h"

#include <charconv>

namespace lattice {
namespace {

constexpr const char* Section = "TUnitCellForm";
constexpr const char* InvalidInput = "Invalid Input!";
// The text repeats the limits given to the models in the header, so both must change together;
// DirectFieldExit tests the models' limits.
constexpr const char* LengthRange = "Enter a value from 4 to 60 Angstroms.";
constexpr const char* AngleRange = "Enter a value from 55 to 140 degrees.";
constexpr const char* NoCell = "These angles do not form a unit cell.";

// 1 − cos²α − cos²β − cos²γ + 2·cosα·cosβ·cosγ is the squared volume of a cell with
// unit edges. Flat cells such as 60/60/120 leave about 1e-16 of rounding, not 0.
constexpr double MinUnitVolumeSquared = 1e-9;

struct StoredField {
    const char* key;
    platform::NumericEditModel TUnitCellForm::*field;
};

// Restore and Store both walk this table. The reciprocal fields and the volume are absent because
// ShowReciprocalCell derives them.
constexpr StoredField StoredFields[] = {
    {"ea_Value", &TUnitCellForm::ea},
    {"eb_Value", &TUnitCellForm::eb},
    {"ec_Value", &TUnitCellForm::ec},
    {"eal_Value", &TUnitCellForm::eal},
    {"ebe_Value", &TUnitCellForm::ebe},
    {"ega_Value", &TUnitCellForm::ega},
    {"e_ResLimit_Value", &TUnitCellForm::e_ResLimit},
};

// Angles that are each in range can still fail together: 90/90/90 gives 1, but 140/140/140 gives
// about −1.66. Lengths play no part, and a NaN compares false and is refused.
bool AnglesFormCell(double al, double be, double ga) {
    const double ca = crystmath::CosDeg(al), cb = crystmath::CosDeg(be), cg = crystmath::CosDeg(ga);
    return 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg > MinUnitVolumeSquared;
}

// Up to 15 significant digits with "." whatever the locale.
std::string FormatStored(double value) {
    // The longest result, with sign, point, 15 digits and a three-digit exponent, takes 22
    // characters, so the conversion cannot run out of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

} // namespace

TUnitCellForm::TUnitCellForm(core::TSimulationState& state, scene::Instrument& instrument,
                             const platform::SwitchModel& shutterSwitch, platform::Services& services,
                             platform::SettingsStore& settings)
    : state_(state), in_(instrument), shutterSwitch_(shutterSwitch), services_(services),
      settings_(settings) {
    // `field` refers to the member itself, so capturing it by reference outlasts this call; the
    // message pointer is copied and points at a literal.
    const auto wire = [this](platform::NumericEditModel& field, const char* rangeMessage) {
        field.OnInvalidEntry([this, &field, rangeMessage] { DirectFieldInvalidEntry(field, rangeMessage); });
        field.OnExit([this, &field] {
            platform::RunHandler(services_.Messages, [this, &field] { DirectFieldExit(field); });
        });
    };
    for (platform::NumericEditModel* length : {&ea, &eb, &ec})
        wire(*length, LengthRange);
    for (platform::NumericEditModel* angle : {&eal, &ebe, &ega})
        wire(*angle, AngleRange);
    cb_RLVisible.OnClick([this] { cb_RLVisibleClick(); });
    evol.SetEnabled(false);
}

void TUnitCellForm::Show() {
    // Restoring while the window is already open would overwrite what the user has typed since.
    if (!Window.Visible()) {
        Restore();
        platform::RunHandler(services_.Messages, [this] {
            // The silent test is used here, so opening the dialog on angles that form no cell
            // brings up no warning.
            if (DirectCellPossible()) ShowReciprocalCell();
        });
        shownSinceClose_ = true;
    }
    Window.Show();
}

void TUnitCellForm::Close() {
    // Storing clears shownSinceClose_, so a later ProgramEnds writes nothing unless the dialog was
    // shown again.
    Store();
    Window.Hide();
}

void TUnitCellForm::ProgramEnds() {
    Store();
}

// Does no checking of its own; Show and DirectFieldExit test the angles first, since a flat cell
// would bring the volume towards 0 and 1000 / V out of bounds. A 5 × 5 × 5 Å cell at 90° has V =
// 125 and shows 8.
void TUnitCellForm::ShowReciprocalCell() {
    const double a = ea.Value(), b = eb.Value(), c = ec.Value();
    const double al = eal.Value(), be = ebe.Value(), ga = ega.Value();
    crystmath::TUnitCell& cell = state_.DirectCell;
    cell.Init(a, b, c, al, be, ga);
    evol.SetValue(cell.vol);
    eastar.SetValue(cell.astar);
    ebstar.SetValue(cell.bstar);
    ecstar.SetValue(cell.cstar);
    ealstar.SetValue(cell.alstar);
    ebestar.SetValue(cell.bestar);
    egastar.SetValue(cell.gastar);
    evolstar.SetValue(1000.0 / cell.vol);
}

void TUnitCellForm::cb_RLVisibleClick() {
    core::ApplyLatticeVisibility(in_, shutterSwitch_, cb_RLVisible);
}

bool TUnitCellForm::DirectCellPossible() const {
    const double al = eal.Value(), be = ebe.Value(), ga = ega.Value();
    return AnglesFormCell(al, be, ga);
}

// GenerateLattice also calls this, before it changes anything, so a refusal there leaves the old
// lattice standing.
bool TUnitCellForm::CheckDirectCell() {
    if (DirectCellPossible()) return true;
    services_.Messages.Show(platform::MessageKind::Warning, InvalidInput, NoCell);
    return false;
}

void TUnitCellForm::DirectFieldExit(platform::NumericEditModel& field) {
    const double value = field.Value();
    // Returns without a message, as the range warning belongs to DirectFieldInvalidEntry. The
    // limits themselves are accepted.
    if (value < field.MinValue() || value > field.MaxValue()) return;
    // The reciprocal group keeps the values of the last cell that exists.
    if (!CheckDirectCell()) {
        // Focus goes back to the field just left, although the clash comes from the three angles
        // together.
        field.RequestFocus();
        return;
    }
    ShowReciprocalCell();
}

void TUnitCellForm::DirectFieldInvalidEntry(platform::NumericEditModel& field, const char* text) {
    services_.Messages.Show(platform::MessageKind::Warning, InvalidInput, text);
    field.RequestFocus();
}

void TUnitCellForm::Restore() {
    for (const StoredField& stored : StoredFields) {
        const std::optional<std::string> text = settings_.Read(Section, stored.key);
        double value = 0;
        // A missing or unreadable entry leaves the field's present value alone.
        if (text && platform::ParseNumber(*text, value)) (this->*stored.field).SetValue(value);
    }
}

void TUnitCellForm::Store() {
    if (!shownSinceClose_) return;
    shownSinceClose_ = false;
    // A field whose text is no number is left out, so the file keeps its last value for it.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const StoredField& stored : StoredFields) {
        double value = 0;
        // Parses the text as it stands in the field rather than taking Value(), which is how an
        // unfinished entry is noticed.
        if (platform::ParseNumber((this->*stored.field).Text(), value))
            entries.emplace_back(stored.key, FormatStored(value));
    }
    settings_.WriteSection(Section, entries);
}

} // namespace lattice
