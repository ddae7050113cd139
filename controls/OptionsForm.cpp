/*
 * Lays out the options dialog at fixed pixel positions and binds each control to its model in
 * TOptions. No option is handled here: the controls work on the models, whose handlers TOptions
 * has connected.
 */
#include "controls/OptionsForm.h"

#include "controls/Options.h"
#include "platform/CheckButton.h"
#include "platform/ColourSwatch.h"
#include "platform/FixedLayout.h"
#include "platform/ModelButton.h"
#include "platform/SlideBar.h"
#include "platform/SpinEdit.h"

namespace controls {

using platform::AddLabel;
using platform::Place;

// The hide callback and the controls keep using `options`, so it must outlive the dialog.
OptionsForm::OptionsForm(TOptions& options, QWidget* parent)
    : DialogWindow(
          options.Window, [&options] { options.Window.Hide(); }, QStringLiteral("Options"), QSize(166, 201),
          parent) {
    setObjectName(QStringLiteral("Options"));

    // `this` as parent makes Qt delete the control with the dialog. Rectangles are x, y, width and
    // height: a control 150 wide at x 8 ends at 158, 8 short of the dialog's 166.
    Place(new platform::CheckBox(options.cb_Realistic, QStringLiteral("Realistic Beam"), this),
          "cb_Realistic", {8, 8, 154, 17});
    Place(new platform::CheckBox(options.cb_Elongated, QStringLiteral("Elongated Crystal"), this),
          "cb_Elongated", {8, 28, 154, 17});
    Place(new platform::CheckBox(options.cb_DetectedRef, QStringLiteral("Only Detected Reflections"), this),
          "cb_DetectedRef", {8, 48, 154, 17});

    AddLabel(this, QStringLiteral("Mouse Sensitivity"), {8, 76});
    Place(new platform::SpinEdit(options.se1, this), "se1", {112, 72, 46, 21});

    Place(new platform::ColourSwatch(options.Panel2, this), "Panel2", {8, 100, 20, 20});
    AddLabel(this, QStringLiteral("Background Color"), {34, 103});

    AddLabel(this, QStringLiteral("Animation Speed"), {8, 128});
    Place(new platform::SlideBar(options.SlideBar1, this), "SlideBar1", {8, 145, 150, 18});

    Place(new platform::PushButton(options.Button1, this), "Button1", {8, 170, 150, 25});
}

} // namespace controls
