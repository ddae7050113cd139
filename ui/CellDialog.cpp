/*
 * Lays out the unit cell dialog and binds its controls to the fields, buttons and check boxes of a
 * controllers::CellDialogModel. Both cells go through BuildCellGrid, which makes six fields and a
 * volume field in a group box and returns them so the constructor can colour them. The dialog
 * keeps no state of its own: values live in the model, and the two click handlers registered at
 * the end cover what needs widgets, namely hiding the crystal and asking for a structure file.
 */
#include "ui/CellDialog.h"

#include "controllers/CellDialogModel.h"
#include "ui/CheckButton.h"
#include "ui/ColourValue.h"
#include "ui/FixedLayout.h"
#include "ui/ModelButton.h"
#include "ui/NumericEdit.h"
#include "ui/RichTextLabel.h"
#include "ui/TextField.h"
#include "ui/TextLabel.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>

#include <array>

namespace ui {
namespace {

const QColor PaleYellow = ToQColor({0xFFFF80});

// One field of a cell grid: its caption, its model and the name of the control.
struct CellField {
    // UTF-8 text, decoded with fromUtf8; the volume's caption may also hold rich text markup.
    const char* caption;
    // Not owned: it points to a field of the dialog's model, which the control is then built on.
    toolkit::NumericEditModel* model;
    const char* name;
};

// Lengths in the left column, angles in the right, rows at y = 26, 53 and 80 of
// the group, then the volume field under the grid. Returns the fields made.
std::array<ui::NumericEdit*, 7> BuildCellGrid(QGroupBox& group, const std::array<CellField, 6>& fields,
                                              const CellField& volume, int volumeY,
                                              toolkit::MessageService& messages) {
    std::array<ui::NumericEdit*, 7> edits{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The first three entries fill the left column and the last three the right, so callers
        // must pass a, b, c before α, β, γ. Entry 4 (β) gets column 1, row 1 and lands at x = 117,
        // y = 53, with its caption starting at x = 91.
        const int column = static_cast<int>(i / 3), row = static_cast<int>(i % 3);
        const int x = column == 0 ? 31 : 117, y = 26 + 27 * row;
        AddSymbolLabel(&group, QString::fromUtf8(fields[i].caption), {x - 26, y, 24, 21},
                       Qt::AlignRight | Qt::AlignVCenter);
        edits[i] = Place(new NumericEdit(*fields[i].model, messages, &group), fields[i].name, {x, y, 50, 21});
    }
    // Rich text, because the reciprocal caption has a superscript in it.
    auto* label = new RichTextLabel(QString::fromUtf8(volume.caption), &group);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(8, volumeY, 104, 21);
    // Index 6, after the six grid fields, is the volume; the constructor relies on that position
    // to colour it.
    edits[6] = Place(new NumericEdit(*volume.model, messages, &group), volume.name, {117, volumeY, 50, 21});
    // The volume is a result of the other six values, so it cannot be typed over.
    edits[6]->setReadOnly(true);
    return edits;
}

} // namespace

CellDialog::CellDialog(controllers::CellDialogModel& model, toolkit::MessageService& messages,
                       QWidget* parent)
    : DialogWindow(
          model.window, [&model] { model.Close(); }, QStringLiteral("Reciprocal Lattice"), QSize(399, 322),
          parent) {
    setObjectName(QStringLiteral("cellDialog"));

    auto* direct =
        Place(new QGroupBox(QStringLiteral("Direct Unit Cell"), this), "directCellGroup", {7, 9, 187, 155});
    const auto directEdits = BuildCellGrid(*direct,
                                           {{{"a", &model.aField, "aField"},
                                             {"b", &model.bField, "bField"},
                                             {"c", &model.cField, "cField"},
                                             {"α", &model.alphaField, "alphaField"},
                                             {"β", &model.betaField, "betaField"},
                                             {"γ", &model.gammaField, "gammaField"}}},
                                           {"Volume / Å³", &model.volumeField, "volumeField"}, 116, messages);
    // In the direct cell only the volume is tinted, which sets it apart from the six fields meant
    // for typing.
    SetFieldColour(*directEdits[6], PaleYellow);

    auto* reciprocal = Place(new QGroupBox(QStringLiteral("Reciprocal Unit Cell"), this),
                             "reciprocalCellGroup", {206, 9, 187, 155});
    // The whole reciprocal grid is tinted, its volume included, since these values are shown
    // rather than entered.
    for (ui::NumericEdit* edit :
         BuildCellGrid(*reciprocal,
                       {{{"a*", &model.aStarField, "aStarField"},
                         {"b*", &model.bStarField, "bStarField"},
                         {"c*", &model.cStarField, "cStarField"},
                         {"α*", &model.alphaStarField, "alphaStarField"},
                         {"β*", &model.betaStarField, "betaStarField"},
                         {"γ*", &model.gammaStarField, "gammaStarField"}}},
                       {"1000 V* / Å<sup>−3</sup>", &model.reciprocalVolumeField, "reciprocalVolumeField"},
                       118, messages))
        SetFieldColour(*edit, PaleYellow);

    Place(new RichTextLabel(QStringLiteral("Resolution Limit / <span style=\"font-family:serif\">Å</span>"),
                            this),
          "resolutionLabel", {11, 174, 104, 21});
    Place(new NumericEdit(model.resolutionField, messages, this), "resolutionField", {116, 174, 50, 21});
    Place(new PushButton(model.updateButton, this), "updateButton", {180, 170, 75, 25})
        ->UnderlineFirstLetter();
    Place(new CheckBox(model.alwaysVisible, QStringLiteral("Always Visible"), this), "alwaysVisible",
          {265, 175, 125, 17});
    Place(new TextLabel(model.pointCountLabel, this), "pointCountLabel", {11, 206, 250, 17});

    Place(new QLabel(QStringLiteral("Space Group"), this), "spaceGroupLabel", {11, 234, 75, 17});
    // Kept in a variable, unlike its caption, because "Hide Crystal" has to reach it below.
    auto* spaceGroupField = Place(new TextField(model.spaceGroupField, crystal::SpaceGroup::Symbols(), this),
                                  "spaceGroupField", {90, 232, 120, 21});
    Place(new CheckBox(model.showAbsent, QStringLiteral("Show Absent"), this), "showAbsent",
          {265, 234, 125, 17});
    Place(new PushButton(model.loadStructureButton, this), "loadStructureButton", {11, 258, 110, 25});
    Place(new PushButton(model.unloadStructureButton, this), "unloadStructureButton", {126, 258, 110, 25});
    // The whole width and two lines: a structure's label and the note of its unloading show in full.
    auto* structureLabel =
        Place(new TextLabel(model.structureLabel, this), "structureLabel", {11, 288, 380, 30});
    structureLabel->setWordWrap(true);
    // A mystery crystal's cell, space group and structure are not shown.
    Place(new CheckBox(model.hideCrystal, QStringLiteral("Hide Crystal"), this), "hideCrystal",
          {265, 206, 125, 17});
    // Hiding a group box hides the fields inside it too, so the two groups stand for all fourteen
    // cell fields.
    QWidget* const revealing[] = {direct, reciprocal, spaceGroupField, structureLabel};
    // The array is captured by value: the handler runs after the constructor has returned, when
    // the local array is gone. The model is captured by reference, so each run reads the current
    // check state.
    const auto showCrystal = [revealing, &model] {
        for (QWidget* widget : revealing)
            widget->setVisible(!model.hideCrystal.Checked());
    };
    model.hideCrystal.OnClick(showCrystal);
    // The handler runs only on a click, so the state the model already holds has to be applied
    // once here; otherwise a dialog built with the box checked would open with the crystal in
    // view.
    showCrystal();
    model.loadStructureButton.OnClick([this, &model] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Load Structure"), QString(),
                                                          QStringLiteral("CIF files (*.cif);;All files (*)"));
        // A cancelled file dialog returns an empty path, and the structure in use then stays as it
        // is.
        if (!path.isEmpty()) model.LoadStructure(path.toStdString());
    });
}

} // namespace ui
