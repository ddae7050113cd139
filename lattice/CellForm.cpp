/*
 * Lays out the unit cell dialog at fixed positions and ties its controls to the models held by
 * TUnitCellForm. BuildCellGrid makes the seven fields of one cell group; the constructor calls it
 * for the direct cell and again for the reciprocal one, then adds the resolution limit, button,
 * check box and point count below. Nothing is validated or derived here: that happens in the
 * handlers TUnitCellForm and LatticeGenerator attach to the models.
 */
#include "lattice/CellForm.h"

#include "lattice/UnitCellForm.h"
#include "platform/CheckButton.h"
#include "platform/ColourValue.h"
#include "platform/FixedLayout.h"
#include "platform/ModelButton.h"
#include "platform/NumericEdit.h"
#include "platform/RichTextLabel.h"
#include "platform/TextLabel.h"

#include <QGroupBox>

#include <array>

namespace lattice {
namespace {

using platform::AddSymbolLabel;
using platform::Place;

const QColor PaleYellow = platform::ColourFromValue(0x0080FFFF);

// One field of a cell grid: its caption, its model and the name of the control.
struct CellField {
    const char* caption;
    // Dereferenced without a check, so it must point at a live model.
    platform::NumericEditModel* model;
    const char* name;
};

// Lengths in the left column, angles in the right, rows at y = 26, 53 and 80 of
// the group, then the volume field under the grid. Returns the fields made.
std::array<platform::NumericEdit*, 7> BuildCellGrid(QGroupBox& group, const std::array<CellField, 6>& fields,
                                                    const CellField& volume, int volumeY,
                                                    platform::MessageService& messages) {
    std::array<platform::NumericEdit*, 7> edits{};
    // The index alone picks the place: i = 4 gives column 1, row 1, so x = 117 and y = 53, with
    // its caption starting at x = 91 and ending 2 pixels short of the field.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int column = static_cast<int>(i / 3), row = static_cast<int>(i % 3);
        const int x = column == 0 ? 31 : 117, y = 26 + 27 * row;
        AddSymbolLabel(&group, QString::fromUtf8(fields[i].caption), {x - 26, y, 24, 21},
                       Qt::AlignRight | Qt::AlignVCenter);
        edits[i] = Place(new platform::NumericEdit(*fields[i].model, messages, &group), fields[i].name,
                         {x, y, 50, 21});
    }
    auto* label = new platform::RichTextLabel(QString::fromUtf8(volume.caption), &group);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(8, volumeY, 104, 21);
    // Slot 6 holds the volume, after the six grid fields; the constructor relies on that position
    // to colour it.
    edits[6] = Place(new platform::NumericEdit(*volume.model, messages, &group), volume.name,
                     {117, volumeY, 50, 21});
    edits[6]->setReadOnly(true);
    return edits;
}

} // namespace

// The close action captures the model by reference, so `form` must outlive this window.
CellForm::CellForm(TUnitCellForm& form, platform::MessageService& messages, QWidget* parent)
    : DialogWindow(
          form.Window, [&form] { form.Close(); }, QStringLiteral("Reciprocal Lattice"), QSize(399, 229),
          parent) {
    setObjectName(QStringLiteral("UnitCellForm"));

    auto* direct =
        Place(new QGroupBox(QStringLiteral("Direct Unit Cell"), this), "GroupBox3", {7, 9, 187, 155});
    // Lengths must come before angles, because BuildCellGrid fills the left column from the first
    // three entries.
    const auto directEdits = BuildCellGrid(*direct,
                                           {{{"a", &form.ea, "ea"},
                                             {"b", &form.eb, "eb"},
                                             {"c", &form.ec, "ec"},
                                             {"α", &form.eal, "eal"},
                                             {"β", &form.ebe, "ebe"},
                                             {"γ", &form.ega, "ega"}}},
                                           {"Volume / Å³", &form.evol, "evol"}, 116, messages);
    // In this group only the derived volume is tinted; the six fields the user types in are left
    // as they are.
    SetFieldColour(*directEdits[6], PaleYellow);

    auto* reciprocal =
        Place(new QGroupBox(QStringLiteral("Reciprocal Unit Cell"), this), "GroupBox4", {206, 9, 187, 155});
    // Qt passes the disabled state on to child widgets, so the fields built into this group next
    // take no input either.
    reciprocal->setEnabled(false);
    for (platform::NumericEdit* edit :
         BuildCellGrid(*reciprocal,
                       {{{"a*", &form.eastar, "eastar"},
                         {"b*", &form.ebstar, "ebstar"},
                         {"c*", &form.ecstar, "ecstar"},
                         {"α*", &form.ealstar, "ealstar"},
                         {"β*", &form.ebestar, "ebestar"},
                         {"γ*", &form.egastar, "egastar"}}},
                       {"1000 V* / Å<sup>−3</sup>", &form.evolstar, "evolstar"}, 118, messages))
        SetFieldColour(*edit, PaleYellow);

    Place(new platform::RichTextLabel(
              QStringLiteral("Resolution Limit / <span style=\"font-family:serif\">Å</span>"), this),
          "RTFLabel1", {11, 174, 104, 21});
    Place(new platform::NumericEdit(form.e_ResLimit, messages, this), "e_ResLimit", {116, 174, 50, 21});
    // LatticeGenerator's constructor attaches the click handler, which reads the cell and the
    // limit from the models.
    Place(new platform::PushButton(form.Button2, this), "Button2", {180, 170, 75, 25});
    Place(new platform::CheckBox(form.cb_RLVisible, QStringLiteral("Always Visible"), this), "cb_RLVisible",
          {265, 175, 125, 17});
    // GenerateLattice rewrites this model's text with the new point count.
    Place(new platform::TextLabel(form.NumRLLabel, this), "NumRLLabel", {11, 206, 250, 17});
}

} // namespace lattice
