/*
 * Lays out the simulator's main window from widgets at fixed pixel positions, each bound to a
 * model that the simulator owns. The constructor runs the Build functions in turn; they create the
 * groups and pass references to models in sim_.Controls to the widgets inside. Mouse events on the
 * main view and the read-outs, and clicks on the spin buttons, are connected here to the
 * navigation and goniometer handlers. Widgets belong to Qt's parent tree, so the plain new
 * expressions have no matching delete. The simulator must outlive the window, because the window
 * and its lambdas refer to it without owning it.
 */
#include "app/MainWindow.h"

#include "controls/OptionsForm.h"
#include "controls/StrategyForm.h"
#include "core/FrameForm.h"
#include "core/Simulator.h"
#include "lattice/CellForm.h"
#include "platform/CentreOnScreen.h"
#include "platform/CheckButton.h"
#include "platform/CheckGroupBox.h"
#include "platform/ColourSwatch.h"
#include "platform/ComboBox.h"
#include "platform/CompactFont.h"
#include "platform/FixedLayout.h"
#include "platform/FoldPanel.h"
#include "platform/ModelButton.h"
#include "platform/NumericEdit.h"
#include "platform/ReadoutPanel.h"
#include "platform/SlideBar.h"
#include "platform/SpinButton.h"
#include "platform/TextLabel.h"
#include "platform/TimerBinding.h"
#include "platform/TwoStateSwitch.h"
#include "scene/gl/SceneView.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace app {
namespace {

using platform::AddLabel;
using platform::AddSymbolLabel;
using platform::Place;

constexpr int SidePanelWidth = 195;     // pixels
constexpr int ControlStripHeight = 118; // pixels
// Shared by the four groups of the strip: 7 + 104 = 111, which leaves 7 of the strip's 118 pixels
// below them, as many as above.
constexpr int GroupTop = 7, GroupHeight = 104;
const QColor GonioFocus(255, 128, 128); // thumb of a focused goniometer slider

// A caption in bold, optionally coloured like the slide it names.
QLabel* AddBoldLabel(QWidget* parent, const QString& text, QPoint at, const QColor& colour = Qt::black) {
    QLabel* label = AddLabel(parent, text, at);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // Bold text runs wider than plain text, so the label is fitted again once the font is set; the
    // earlier size could cut off its end.
    label->adjustSize();
    return label;
}

// A one-pixel line in the panel's shadow colour.
void AddLine(QWidget* parent, const QRect& where) {
    auto* line = new QWidget(parent);
    // A child widget leaves its background to the parent unless this is set, and the Dark role
    // would then not show.
    line->setAutoFillBackground(true);
    line->setBackgroundRole(QPalette::Dark);
    line->setGeometry(where);
}

// Presses on a read-out and drags over it, passed on to the goniometer's handlers.
void ForwardMouse(platform::ReadoutPanel* panel, scene::Goniometer& goniometer,
                  void (scene::Goniometer::*press)(int x, int y),
                  void (scene::Goniometer::*move)(bool leftHeld, int x, int y)) {
    // The panel is sender and context at once, so the connection ends with it. The goniometer is
    // captured by reference and must outlive the panel; the member pointers are captured by value,
    // since the parameters are gone when this function returns.
    QObject::connect(panel, &platform::ReadoutPanel::mousePressed, panel,
                     [&goniometer, press](int x, int y, Qt::MouseButtons) { (goniometer.*press)(x, y); });
    // The move handlers take one flag in place of the button set, so a drag with only the right
    // button held arrives as leftHeld false.
    QObject::connect(panel, &platform::ReadoutPanel::mouseMoved, panel,
                     [&goniometer, move](int x, int y, Qt::MouseButtons held) {
                         (goniometer.*move)(held.testFlag(Qt::LeftButton), x, y);
                     });
}

// Spin buttons that start and stop the spin animation of one circle.
void AddSpinButton(QWidget* group, const char* name, int y, const QString& hint,
                   scene::Goniometer& goniometer, void (scene::Goniometer::*up)(),
                   void (scene::Goniometer::*down)()) {
    // Stands 5 pixels right of the zero buttons, which end at 340 + 31 = 371.
    auto* spin = Place(new platform::SpinButton(group), name, {376, y, 17, 23});
    spin->setToolTip(hint);
    QObject::connect(spin, &platform::SpinButton::upClicked, spin, [&goniometer, up] { (goniometer.*up)(); });
    QObject::connect(spin, &platform::SpinButton::downClicked, spin,
                     [&goniometer, down] { (goniometer.*down)(); });
}

} // namespace

TForm1::TForm1(core::Simulator& sim, QWidget* parent) : QMainWindow(parent), sim_(sim), menu_(sim) {
    setWindowTitle(QStringLiteral("EwaldLab — Single-Crystal Diffraction Simulator"));
    platform::UseCompactFont(*this);
    resize(1333, 791);
    // Comes after resize, because the centred position depends on the window's size.
    platform::CentreOnScreen(*this);
    menu_.Build(*menuBar());

    auto* central = new QWidget(this);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    // The side panel and the control strip are created without a parent; these layouts make them
    // children of central, which then owns them.
    top->addWidget(BuildSidePanel());
    // The stretch of 1 here and on the row below sends spare space to the main view: the side
    // panel has stretch 0 and the strip a fixed height.
    top->addWidget(BuildMainView(*central), 1);
    rows->addLayout(top, 1);
    rows->addWidget(BuildControlStrip());
    setCentralWidget(central);

    new platform::TimerBinding(sim_.Controls.Timer1, this);
    new platform::TimerBinding(sim_.Controls.Timer2, this);
    BuildSecondaryWindows();
}

// The focus listener set in BuildMainView holds a raw pointer to the view, while the model storing
// it belongs to the simulator and lives on. It is replaced here because the base class destructor
// deletes the view afterwards, and a later focus request would otherwise reach a deleted widget.
TForm1::~TForm1() {
    sim_.Controls.GLSceneViewer1.SetFocusListener({});
}

// ProgramEnds is called before the base class handles the event, so it runs while this window and
// its secondary windows still exist. The event is not ignored here, so this function does not hold
// up the closing.
void TForm1::closeEvent(QCloseEvent* event) {
    sim_.CellForm.ProgramEnds();
    QMainWindow::closeEvent(event);
}

// Draws the same sim_.Scene as the view in the side panel, but through GLCamera1 instead of
// GLCamera2. The camera pointer is dereferenced at once, so the camera must exist before the
// window is built.
QWidget* TForm1::BuildMainView(QWidget& parent) {
    auto* view = new scene::gl::SceneView(sim_.Scene, *sim_.Instrument.GLCamera1,
                                          sim_.Controls.GLSceneViewer1, true, &parent);
    view->setObjectName(QStringLiteral("GLSceneViewer1"));
    // The press handler learns only the position, not the button; the buttons held reach the
    // navigation with the moves that follow.
    connect(view, &scene::gl::SceneView::mousePressed, this,
            [this](int x, int y, Qt::MouseButtons) { sim_.Navigation.GLSceneViewer1MouseDown(x, y); });
    connect(view, &scene::gl::SceneView::mouseMoved, this, [this](int x, int y, Qt::MouseButtons held) {
        sim_.Navigation.GLSceneViewer1MouseMove(held.testFlag(Qt::LeftButton), held.testFlag(Qt::RightButton),
                                                x, y);
    });
    // The view draws what its settings say; taking the focus is the window's business.
    sim_.Controls.GLSceneViewer1.SetFocusListener([view] { view->setFocus(Qt::OtherFocusReason); });
    return view;
}

QWidget* TForm1::BuildSidePanel() {
    auto* fold = new platform::FoldPanel(SidePanelWidth);
    fold->setObjectName(QStringLiteral("DFWFoldPanel1"));
    // The contents are placed on Body(), not on the fold panel itself.
    QWidget& panel = fold->Body();

    // The view covers rows 8 to 176, so its middle row is 8 + 84 = 92, the y of the horizontal
    // line below.
    auto* view = Place(new scene::gl::SceneView(sim_.Scene, *sim_.Instrument.GLCamera2,
                                                sim_.Controls.GLSceneViewer2, false, &panel),
                       "GLSceneViewer2", {7, 8, 179, 169});
    // Neither a click nor the Tab key gives this view the keyboard focus, so using it does not
    // take the focus from the main view or a slider.
    view->setFocusPolicy(Qt::NoFocus);
    // The crosshair lies over the view and stays when the view is hidden.
    AddLine(&panel, {2, 92, 185, 1});
    AddLine(&panel, {95, 8, 1, 172});
    BuildCentringGroup(panel);
    return fold;
}

// Fills the group from top to bottom at fixed positions, so a control added in the middle means
// moving those below it by hand. The last row ends at 214 + 25 = 239 of the group's 245 pixels.
void TForm1::BuildCentringGroup(QWidget& panel) {
    core::MainControls& c = sim_.Controls;
    auto* group = Place(new QGroupBox(QStringLiteral("Centering"), &panel), "GroupBox5", {4, 187, 185, 245});

    Place(new platform::CheckBox(c.CheckBox2, QStringLiteral("Show Camera"), group), "CheckBox2",
          {8, 18, 170, 17});
    Place(new platform::CheckBox(c.cb_Illuminate, QStringLiteral("Illuminate Crystal"), group),
          "cb_Illuminate", {8, 37, 170, 17});
    AddLabel(group, QStringLiteral("Zoom"), {8, 61});
    // Slider rows are 22 pixels apart, here and in the Gonio block, and each caption sits one
    // pixel lower than its slider.
    Place(new platform::SlideBar(c.CameraZoom, group), "CameraZoom", {55, 60, 127, 18});
    AddLabel(group, QStringLiteral("Intensity"), {8, 83});
    Place(new platform::SlideBar(c.LightIntensity, group), "LightIntensity", {55, 82, 127, 18});

    auto* separator = new QFrame(group);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(6, 104, 173, 2);

    AddBoldLabel(group, QStringLiteral("Presets:"), {8, 118});
    // The model is held by reference, so each button works on the simulator's own ButtonModel and
    // not on a copy in this table.
    const struct {
        platform::ButtonModel& model;
        const char* name;
        QColor colour;
    } presets[] = {{c.A_Button, "A_Button", Qt::blue},
                   {c.B_Button, "B_Button", Qt::red},
                   {c.C_Button, "C_Button", Qt::blue},
                   {c.D_Button, "D_Button", Qt::red}};
    // Buttons 25 pixels wide advance by 27, which puts them at 62, 89, 116 and 143; the last ends
    // at 168 of the group's 185 pixels.
    int x = 62;
    for (const auto& preset : presets) {
        auto* button = Place(new platform::SpeedButton(preset.model, group), preset.name, {x, 112, 25, 25});
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, preset.colour);
        button->setPalette(palette);
        x += 27;
    }

    // The slider SB_GonioY moves the blue slide and sits by "Gonio-X", SB_GonioX the red one by "Gonio-Y".
    AddBoldLabel(group, QStringLiteral("Gonio-X"), {8, 147}, Qt::blue);
    Place(new platform::SlideBar(c.SB_GonioY, group), "SB_GonioY", {55, 146, 127, 18});
    AddBoldLabel(group, QStringLiteral("Gonio-Y"), {8, 169}, Qt::red);
    Place(new platform::SlideBar(c.SB_GonioX, group), "SB_GonioX", {55, 168, 127, 18});
    // The names agree for the third axis, and its caption keeps the default black.
    AddBoldLabel(group, QStringLiteral("Gonio-Z"), {8, 191});
    Place(new platform::SlideBar(c.SB_GonioZ, group), "SB_GonioZ", {55, 190, 127, 18});

    // Object names differ from the model names here: CheatButton is "Button3", BumpButton
    // "Button11" and Bump1000Button "Button4". A lookup by object name has to use these strings.
    Place(new platform::PushButton(c.CheatButton, group), "Button3", {6, 214, 36, 25});
    Place(new platform::PushButton(c.BumpButton, group), "Button11", {46, 214, 59, 25});
    Place(new platform::PushButton(c.Bump1000Button, group), "Button4", {109, 214, 70, 25});
}

// The four groups have fixed x positions and do not follow the window's width: they span 7 to 410,
// 418 to 638, 647 to 872 and 879 to 1080. Widening one means shifting those to its right.
QWidget* TForm1::BuildControlStrip() {
    auto* strip = new QFrame;
    strip->setObjectName(QStringLiteral("Panel4"));
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Raised);
    strip->setFixedHeight(ControlStripHeight);
    BuildGoniometerGroup(*strip);
    BuildDetectorGroup(*strip);
    BuildSourceGroup(*strip);
    BuildEwaldGroup(*strip);
    return strip;
}

void TForm1::BuildGoniometerGroup(QWidget& strip) {
    core::MainControls& c = sim_.Controls;
    auto* group = Place(new QGroupBox(QStringLiteral("Goniometer"), &strip), "GroupBox1",
                        {7, GroupTop, 403, GroupHeight});

    using G = scene::Goniometer;
    // A row holds what one circle needs: its symbol, slider, read-out with two mouse handlers, and
    // zero button. Models are references into sim_.Controls, and the handlers are member pointers
    // that ForwardMouse calls on sim_.Goniometer.
    const struct {
        const char* symbol;
        platform::SlideBarModel& slider;
        const char* sliderName;
        platform::TextModel& readout;
        const char* readoutName;
        void (G::*press)(int, int);
        void (G::*move)(bool, int, int);
        platform::ButtonModel& zero;
        const char* zeroName;
    } rows[] = {{"2θ", c.TB_2Theta, "TB_2Theta", c.P_2Theta, "P_2Theta", &G::P_2ThetaMouseDown,
                 &G::P_2ThetaMouseMove, c.ZeroTwoTheta, "Button2"},
                {"ω", c.TB_Omega, "TB_Omega", c.P_Omega, "P_Omega", &G::P_OmegaMouseDown,
                 &G::P_OmegaMouseMove, c.ZeroOmega, "Button9"},
                {"φ", c.TB_Phi, "TB_Phi", c.P_Phi, "P_Phi", &G::P_PhiMouseDown, &G::P_PhiMouseMove, c.ZeroPhi,
                 "Button10"}};
    int y = 17; // top of the row
    for (const auto& row : rows) {
        // The table keeps the symbols as UTF-8 bytes in plain char strings, and a Greek letter
        // takes two of them, so they must be decoded as UTF-8.
        AddSymbolLabel(group, QString::fromUtf8(row.symbol), {4, y, 24, 21});
        Place(new platform::SlideBar(row.slider, group), row.sliderName, {28, y + 2, 258, 18})
            ->SetFocusColour(GonioFocus);
        ForwardMouse(Place(new platform::ReadoutPanel(row.readout, group), row.readoutName, {288, y, 50, 21}),
                     sim_.Goniometer, row.press, row.move);
        Place(new platform::PushButton(row.zero, group), row.zeroName, {340, y, 31, 21});
        // The rows start at 17, 43 and 69. The spin buttons below repeat this step as 26 and 52,
        // so a new row height must be changed there too.
        y += 26;
    }
    // Only omega and phi spin; the buttons stand one pixel above their rows.
    AddSpinButton(group, "SpinButton2", 17 + 26 - 1, QStringLiteral("Animate Omega"), sim_.Goniometer,
                  &G::SpinButton2UpClick, &G::SpinButton2DownClick);
    // Starts at 68 and is 23 pixels tall, so it overhangs its 21-pixel row by one pixel at the top
    // and one at the bottom.
    AddSpinButton(group, "SpinButton1", 17 + 52 - 1, QStringLiteral("Animate Phi"), sim_.Goniometer,
                  &G::SpinButton1UpClick, &G::SpinButton1DownClick);
}

void TForm1::BuildDetectorGroup(QWidget& strip) {
    core::MainControls& c = sim_.Controls;
    auto* group = Place(new platform::CheckGroupBox(c.CheckBox6, QStringLiteral("Detector"), &strip),
                        "DetectorGroup", {418, GroupTop, 220, GroupHeight});
    // The group box itself is named "DetectorGroup", so the caption part carries the name of the
    // model, CheckBox6. The source and Ewald groups are named in the same way.
    group->Caption().setObjectName(QStringLiteral("CheckBox6"));

    AddLabel(group, QStringLiteral("Distance"), {8, 21});
    Place(new platform::SlideBar(c.TBDetector, group), "TBDetector", {54, 19, 102, 18});
    // The handlers for the detector distance belong to the goniometer too, so this read-out is
    // wired like those of the three circles.
    ForwardMouse(Place(new platform::ReadoutPanel(c.P_DetDist, group), "P_DetDist", {162, 17, 50, 21}),
                 sim_.Goniometer, &scene::Goniometer::P_DetDistMouseDown,
                 &scene::Goniometer::P_DetDistMouseMove);

    Place(new platform::CheckBox(c.cb_ShowFrames, QStringLiteral("Show Frames"), group), "cb_ShowFrames",
          {8, 45, 104, 17});
    // Bound to a model, unlike the captions made by AddLabel, which get a fixed string here.
    // Label9 below works the same way.
    Place(new platform::TextLabel(c.Label10, group), "Label10", {120, 46, 30, 15});
    // At 26 pixels it is taller than the 18-pixel sliders elsewhere in the window, which gives the
    // tick marks room.
    auto* frameSize = Place(new platform::SlideBar(c.TB_FrameSize, group), "TB_FrameSize", {150, 41, 62, 26});
    frameSize->SetTickMarks(true);

    Place(new platform::ColourSwatch(c.Panel1, group), "Panel1", {8, 73, 20, 20});
    Place(new platform::TextLabel(c.Label9, group), "Label9", {32, 76, 96, 15});
    Place(new platform::PushButton(c.ClearFrameButton, group), "Button1", {130, 71, 82, 23});
}

void TForm1::BuildSourceGroup(QWidget& strip) {
    core::MainControls& c = sim_.Controls;
    auto* group = Place(new platform::CheckGroupBox(c.cb_Source, QStringLiteral("X-Ray Source"), &strip),
                        "SourceGroup", {647, GroupTop, 225, GroupHeight});
    group->Caption().setObjectName(QStringLiteral("cb_Source"));

    AddSymbolLabel(group, QStringLiteral("λ"), {8, 17, 14, 21});
    Place(new platform::NumericEdit(c.eLambda, sim_.Services.Messages, group), "eLambda", {24, 17, 56, 21});
    Place(new platform::ComboBox(c.ComboBox1, group), "ComboBox1", {86, 17, 54, 21});
    Place(new platform::SlideBar(c.SlideBar1, group), "SlideBar1", {6, 43, 134, 18});
    Place(new platform::CheckBox(c.cb_ShutterOpen, QStringLiteral("Keep Shutter Open"), group),
          "cb_ShutterOpen", {8, 64, 134, 17});
    AddLabel(group, QStringLiteral("Intensity"), {8, 85});
    Place(new platform::SlideBar(c.sb_DiffStrength, group), "sb_DiffStrength", {62, 84, 78, 18});

    // The switch and the check box cb_ShutterOpen have separate models. The window makes no
    // connection between them, so any link has to be in the simulator.
    Place(new platform::TwoStateSwitch(c.ShutterSwitch, QStringLiteral("Shutter"), group), "ShutterSwitch",
          {148, 22, 70, 24});
    auto* label = AddBoldLabel(group, QStringLiteral("SHUTTER"), {148, 50});
    label->setObjectName(QStringLiteral("Label3"));
    // Replaces the size that AddBoldLabel fitted to the text. The box takes the x and the width of
    // the switch above it, and only with that extra width does the centring have an effect.
    label->setGeometry(148, 50, 70, 16);
    label->setAlignment(Qt::AlignCenter);
}

void TForm1::BuildEwaldGroup(QWidget& strip) {
    core::MainControls& c = sim_.Controls;
    auto* group = Place(new platform::CheckGroupBox(c.CheckBox1, QStringLiteral("Ewald Sphere"), &strip),
                        "EwaldGroup", {879, GroupTop, 201, GroupHeight});
    group->Caption().setObjectName(QStringLiteral("CheckBox1"));

    AddLabel(group, QStringLiteral("Scale"), {8, 23});
    // Both sliders start at x 84 to clear "Transparency", the longer caption, and end at 192 of
    // the group's 201 pixels.
    Place(new platform::SlideBar(c.TBEwald, group), "TBEwald", {84, 22, 108, 18});
    AddLabel(group, QStringLiteral("Transparency"), {8, 49});
    Place(new platform::SlideBar(c.EwaldAlpha, group), "EwaldAlpha", {84, 48, 108, 18});
    Place(new platform::ColourSwatch(c.Panel2, group), "Panel2", {8, 73, 20, 20});
    AddLabel(group, QStringLiteral("Surface Color"), {34, 76});
}

// Each window is handed this one as its parent, so no pointers are kept. They work on models
// inside sim_, which must therefore outlive them as well.
void TForm1::BuildSecondaryWindows() {
    // In the order the program has always created them; all start hidden.
    new core::TForm2(sim_.State, sim_.Controls.Form2, sim_.Frame, this);
    new controls::OptionsForm(sim_.Options, this);
    new lattice::CellForm(sim_.CellForm, sim_.Services.Messages, this);
    new controls::StrategyForm(sim_.Strategy, sim_.Services.Messages, this);
}

} // namespace app
