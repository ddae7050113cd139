/*
 * Lays out a fixed-size dialog whose controls are each bound directly to a model in the display
 * options or the colour scheme. The constructor is the whole of it: there is no step that gathers
 * or applies values, since each control works on its own model. The models are held by reference
 * and so must outlive the dialog.
 */
#include "ui/OptionsDialog.h"

#include "controllers/ColourScheme.h"
#include "controllers/DisplayOptions.h"
#include "ui/CheckButton.h"
#include "ui/ColourSwatch.h"
#include "ui/FixedLayout.h"
#include "ui/ModelButton.h"
#include "ui/NumericEdit.h"
#include "ui/Slider.h"
#include "ui/SpinEdit.h"

namespace ui {

// The close action hides the window through its model, so the model's visibility and the dialog
// agree.
OptionsDialog::OptionsDialog(controllers::DisplayOptions& options, controllers::ColourScheme& colours,
                             toolkit::MessageService& messages, QWidget* parent)
    : DialogWindow(
          options.window, [&options] { options.window.Hide(); }, QStringLiteral("Options"), QSize(166, 280),
          parent) {
    setObjectName(QStringLiteral("optionsDialog"));

    Place(new CheckBox(options.realisticBeam, QStringLiteral("Realistic Beam"), this), "realisticBeam",
          {8, 8, 154, 17});
    Place(new CheckBox(options.elongatedCrystal, QStringLiteral("Elongated Crystal"), this),
          "elongatedCrystal", {8, 28, 154, 17});
    Place(new CheckBox(options.onlyDetectedReflections, QStringLiteral("Only Detected Reflections"), this),
          "onlyDetectedReflections", {8, 48, 154, 17});

    // Labels start three or four pixels below the top of the control in their row, so that the
    // text lines up with it: 76 against 72 here.
    AddLabel(this, QStringLiteral("Mouse Sensitivity"), {8, 76});
    Place(new SpinEdit(options.mouseSensitivity, this), "mouseSensitivity", {112, 72, 46, 21});

    Place(new ColourSwatch(options.backgroundColour, this), "backgroundColour", {8, 100, 20, 20});
    AddLabel(this, QStringLiteral("Background Color"), {34, 103});

    AddLabel(this, QStringLiteral("Animation Speed"), {8, 128});
    Place(new Slider(options.animationSpeed, this), "animationSpeed", {8, 145, 150, 18});

    Place(new PushButton(options.resetColoursButton, this), "resetColoursButton", {8, 170, 150, 25});
    // This one is bound to the colour scheme, not to the display options like its neighbours.
    Place(new CheckBox(colours.colourBlindSafe, QStringLiteral("Color-Blind Safe Colors"), this),
          "colourBlindSafe", {8, 202, 154, 17});

    AddLabel(this, QStringLiteral("Mosaic Spread (°)"), {8, 230});
    // The filter only restricts which characters can be typed; the range is checked by the model
    // when the field is left or Enter is pressed.
    Place(new NumericEdit(options.mosaicSpreadField, messages, this), "mosaicSpread", {112, 226, 46, 21})
        ->SetNumbersOnly();
    AddLabel(this, QStringLiteral("Exposure (s)"), {8, 256});
    // The last row ends at 252 + 21 = 273 of the 280 pixels, so another row needs a taller dialog.
    Place(new NumericEdit(options.exposureTimeField, messages, this), "exposureTime", {112, 252, 46, 21})
        ->SetNumbersOnly();
}

} // namespace ui
