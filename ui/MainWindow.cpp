/*
 * Builds the main window around the simulator and ends the program when it closes. The constructor
 * lays out the side panel, the main view and the control strip, then adds the menu, the status
 * text, the timers and the secondary windows, and restores the window places last. The widgets are
 * bound to models that the simulator's controllers own, so user input goes straight to a
 * controller and little state is kept here. The simulator is held by reference and has to outlive
 * the window. On closing, unsaved changes are settled first, then the places are stored and the
 * event loop is told to exit.
 */
#include "ui/MainWindow.h"

#include "render/SceneView.h"
#include "simulator/Simulator.h"
#include "ui/AnswerDialog.h"
#include "ui/CellDialog.h"
#include "ui/CentreOnScreen.h"
#include "ui/CheckButton.h"
#include "ui/CheckGroupBox.h"
#include "ui/ColourSwatch.h"
#include "ui/ComboBox.h"
#include "ui/CompactFont.h"
#include "ui/CompletenessWindow.h"
#include "ui/DetectorImageWindow.h"
#include "ui/DriveDialog.h"
#include "ui/FindCellWindow.h"
#include "ui/FixedLayout.h"
#include "ui/FoldPanel.h"
#include "ui/FrameWindow.h"
#include "ui/MainViewInput.h"
#include "ui/ModelButton.h"
#include "ui/NumericEdit.h"
#include "ui/OptionsDialog.h"
#include "ui/ReadoutPanel.h"
#include "ui/ReflectionLabel.h"
#include "ui/SceneViewBinding.h"
#include "ui/Slider.h"
#include "ui/SpinButton.h"
#include "ui/SweepDialog.h"
#include "ui/TextLabel.h"
#include "ui/TimerBinding.h"
#include "ui/TwoStateSwitch.h"
#include "ui/WindowPlacement.h"
#include "ui/WrappingStrip.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace ui {
namespace {

constexpr int SidePanelWidth = 195;            // pixels
// The group in BuildCentringGroup starts at 187 and is 245 high, so it ends at 432, and 4 pixels
// remain as margin. Change these numbers together.
constexpr int SidePanelHeight = 436;           // the centring group's bottom and a margin
constexpr int GroupTop = 7, GroupHeight = 104; // in the control strip, pixels
constexpr QSize DesignSize(1333, 791);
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
    // Bold text runs wider than plain text, so the label is sized again once the font is set.
    label->adjustSize();
    return label;
}

// A one-pixel line in the panel's shadow colour.
void AddLine(QWidget* parent, const QRect& where) {
    auto* line = new QWidget(parent);
    // A plain child widget paints no background of its own, so without this the line would be
    // invisible.
    line->setAutoFillBackground(true);
    line->setBackgroundRole(QPalette::Dark);
    line->setGeometry(where);
}

using controllers::Circle;
using controllers::Direction;

// Presses on a read-out or a view and drags over it go to the tool they drive.
template <typename Widget> void ForwardMouse(Widget* widget, toolkit::DragTool& tool) {
    // The widget is the context of both connections, so they end with it. The tool is captured by
    // reference and has to live as long as the widget. Any widget type with these two signals will
    // do, such as ReadoutPanel or SceneView.
    QObject::connect(widget, &Widget::mousePressed, widget,
                     [&tool](int x, int y, Qt::MouseButtons) { tool.Press(x, y); });
    QObject::connect(widget, &Widget::mouseMoved, widget, [&tool](int x, int y, Qt::MouseButtons held) {
        // The held buttons are read anew on each move, so a button pressed or released in mid-drag
        // changes what the tool is told. Only left and right are passed on.
        tool.Drag({held.testFlag(Qt::LeftButton), held.testFlag(Qt::RightButton)}, x, y);
    });
}

// Spin buttons that start and stop the spin animation of one circle.
void AddSpinButton(QWidget* group, const char* name, int y, const QString& hint,
                   controllers::Goniometer& goniometer, Circle circle) {
    // The column at 376 lies right of the zero buttons, which end at 340 + 31 = 371, and ends at
    // 393 inside the group's width of 403.
    auto* spin = Place(new SpinButton(group), name, {376, y, 17, 23});
    spin->setToolTip(hint);
    // Both arrows toggle the same circle and differ only in the direction they pass. The circle is
    // captured by value because it is a parameter of this function, while the goniometer is a
    // reference that stays valid after it returns.
    QObject::connect(spin, &SpinButton::upClicked, spin,
                     [&goniometer, circle] { goniometer.ToggleSpin(circle, Direction::Up); });
    QObject::connect(spin, &SpinButton::downClicked, spin,
                     [&goniometer, circle] { goniometer.ToggleSpin(circle, Direction::Down); });
}

// The window's design size, or the screen's available area where that is smaller.
QSize StartSize(const QWidget& window) {
    const QScreen* screen = window.screen();
    // Width and height are limited separately: an available area of 1280 by 1040 gives 1280 by
    // 791. Without a screen the design size is used as it is.
    return screen ? DesignSize.boundedTo(screen->availableGeometry().size()) : DesignSize;
}

} // namespace

// The list of placed windows starts with the main window itself, so its own place is stored and
// restored along with those of the secondary windows.
MainWindow::MainWindow(simulator::Simulator& sim, QWidget* parent)
    : QMainWindow(parent), sim_(sim), menu_(sim), placedWindows_{this} {
    ShowTitle();
    // The menu holds the experiment's path, so the title can only follow an open or a save through
    // this handler. The menu is a member, so its handler does not outlive the window it captures.
    menu_.OnDocumentChanged([this] { ShowTitle(); });
    UseCompactFont(*this);
    setObjectName(QStringLiteral("mainWindow"));
    // The size comes before the centring, which depends on it. Both are only a start, as
    // RestorePlacements may replace them at the end.
    resize(StartSize(*this));
    CentreOnScreen(*this);

    auto* central = new QWidget(this);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(BuildSidePanel());
    auto* mainView = BuildMainView(*central);
    // The stretch of 1 here and on the top row below gives the view the width and height that the
    // side panel and the control strip leave over.
    top->addWidget(mainView, 1);
    // The label goes into no layout, because it lies over the view instead of beside it.
    auto* viewLabel = new ReflectionLabel(sim_.Picker().viewReadout, *mainView, *central);
    rows->addLayout(top, 1);
    rows->addWidget(BuildControlStrip());
    setCentralWidget(central);
    // The menu takes its pictures from the view and the label, so both must exist by now.
    menu_.Build(*menuBar(), *mainView, *viewLabel);

    // A widget of the status bar rather than its message, which hovering a menu clears.
    recordingStatus_ = new QLabel(statusBar());
    recordingStatus_->setObjectName(QStringLiteral("recordingStatus"));
    statusBar()->addWidget(recordingStatus_, 1);
    // An update of the lab refreshes both the modified mark and the recording text. The label is
    // used in the handler, so it is created before the connection is made. The id is kept for the
    // destructor.
    updatedId_ = sim_.Lab().Updated().Connect([this] {
        setWindowModified(sim_.Lab().Modified());
        recordingStatus_->setText(QString::fromStdString(sim_.DetectorImages().RecordingStatus()));
    });

    // The timers are bound to the main window and not to the sweep and drive dialogs, so they do
    // not depend on a dialog being open.
    new TimerBinding(sim_.Goniometer().spinTimer, this);
    new TimerBinding(sim_.Sweep().sweepTimer, this);
    new TimerBinding(sim_.Drive().driveTimer, this);
    BuildSecondaryWindows();
    // This has to follow BuildSecondaryWindows, which fills the list of placed windows. Earlier,
    // only the main window would get its place back.
    RestorePlacements();
}

MainWindow::~MainWindow() {
    // The lab outlives the window, and the connected handler uses the window and its status label.
    // Left connected, it would run on a destroyed object at the next update.
    sim_.Lab().Updated().Disconnect(updatedId_);
}

void MainWindow::ShowTitle() {
    const std::string& path = menu_.ExperimentPath();
    // Only the file's name is shown, without its folder: "runs/quartz.txt" gives "quartz.txt".
    // Before a file is opened or saved the path is empty and the program's name stands in.
    const QString name = path.empty() ? QStringLiteral("Single-Crystal Diffraction Simulator")
                                      : QFileInfo(QString::fromStdString(path)).fileName();
    // Qt replaces "[*]" by an asterisk while the window is marked modified and by nothing
    // otherwise. The title is set before the mark, because Qt warns when a window is marked
    // modified without this placeholder in its title.
    setWindowTitle(QStringLiteral("EwaldLab — ") + name + QStringLiteral("[*]"));
    setWindowModified(sim_.Lab().Modified());
}

void MainWindow::RestorePlacements() {
    const WindowPlacement placement(sim_.Settings());
    for (QWidget* window : placedWindows_)
        placement.Restore(*window);
}

void MainWindow::StorePlacements() {
    WindowPlacement placement(sim_.Settings());
    // Store answers with a reason only when it fails. The failure is shown as a warning and goes
    // no further, so it does not stop the window from closing.
    if (const auto reason = placement.Store({placedWindows_.begin(), placedWindows_.end()}))
        sim_.Services().Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                      "The window places could not be saved in " +
                                          sim_.Settings().FilePath() + ": " + *reason + ".");
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // False means that the user cancelled or the experiment was not saved. The event is then
    // ignored and the window stays open, with nothing below done yet, so the session goes on as
    // before.
    if (!menu_.SettleUnsavedChanges()) {
        event->ignore();
        return;
    }
    // From here on the closing is certain, so the steps that belong to the program's end may run.
    sim_.CellDialog().ProgramEnds();
    StorePlacements();
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program. The last-window rule cannot be
    // left to do it: quitting asks every window to close first, and the frame
    // window and the dialogs refuse, since they only hide.
    QCoreApplication::exit(0);
}

// Two receivers share the view's mouse input: the navigation gets presses and drags through the
// view's signals, while MainViewInput filters the events for hovers, clicks, the wheel and keys.
// The filter lets mouse events pass, so both see them. MainViewInput makes itself a child of the
// view, which deletes it.
render::SceneView* MainWindow::BuildMainView(QWidget& parent) {
    auto* view = new render::SceneView(sim_.Scene(), *sim_.Instrument().mainCamera, true, &parent);
    view->setObjectName(QStringLiteral("mainView"));
    new SceneViewBinding(sim_.MainView(), *view);
    ForwardMouse(view, sim_.Navigation());
    new MainViewInput(*view, sim_.Scene(), *sim_.Instrument().mainCamera, sim_.Picker(), sim_.Navigation());
    return view;
}

QWidget* MainWindow::BuildSidePanel() {
    // It has no parent yet; the layout in the constructor takes it in. The controls are placed on
    // its body, not on the fold panel itself.
    auto* fold = new FoldPanel(SidePanelWidth, SidePanelHeight);
    fold->setObjectName(QStringLiteral("sidePanel"));
    QWidget& panel = fold->Body();

    auto* view = Place(new render::SceneView(sim_.Scene(), *sim_.Instrument().centringCamera, false, &panel),
                       "centringView", {7, 8, 179, 169});
    new SceneViewBinding(sim_.CentringView(), *view);
    // A click here must not take the keyboard focus away, for example from the main view and its
    // arrow keys.
    view->setFocusPolicy(Qt::NoFocus);
    // The crosshair lies over the view and stays when the view is hidden.
    AddLine(&panel, {2, 92, 185, 1});
    AddLine(&panel, {95, 8, 1, 172});
    BuildCentringGroup(panel);
    return fold;
}

void MainWindow::BuildCentringGroup(QWidget& panel) {
    controllers::Centring& c = sim_.Centring();
    auto* group =
        Place(new QGroupBox(QStringLiteral("Centering"), &panel), "centringGroup", {4, 187, 185, 245});

    // Positions in here are relative to the group, not to the panel. Qt's default Tab order
    // follows the order of creation, so moving a statement also changes how the keyboard walks
    // through the controls.
    Place(new CheckBox(c.showCamera, QStringLiteral("Show Camera"), group), "showCamera", {8, 18, 170, 17});
    Place(new CheckBox(c.illuminateCrystal, QStringLiteral("Illuminate Crystal"), group), "illuminateCrystal",
          {8, 37, 170, 17});
    AddLabel(group, QStringLiteral("Zoom"), {8, 61});
    Place(new Slider(c.cameraZoom, group), "cameraZoom", {55, 60, 127, 18});
    AddLabel(group, QStringLiteral("Intensity"), {8, 83});
    // This is the lamp's intensity; the slider with the same caption in the source group belongs
    // to the shutter.
    Place(new Slider(c.lampIntensity, group), "lampIntensity", {55, 82, 127, 18});

    auto* separator = new QFrame(group);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(6, 104, 173, 2);

    AddBoldLabel(group, QStringLiteral("Presets:"), {8, 118});
    // The colours match the captions of the slides below: blue for A and C as for "Gonio-X", red
    // for B and D as for "Gonio-Y". The models are held by reference, so the buttons bind to the
    // controller's own.
    const struct {
        toolkit::ButtonModel& model;
        const char* name;
        QColor colour;
    } presets[] = {{c.presetA, "presetA", Qt::blue},
                   {c.presetB, "presetB", Qt::red},
                   {c.presetC, "presetC", Qt::blue},
                   {c.presetD, "presetD", Qt::red}};
    int x = 62;
    for (const auto& preset : presets) {
        auto* button = Place(new SpeedButton(preset.model, group), preset.name, {x, 112, 25, 25});
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, preset.colour);
        button->setPalette(palette);
        // A button is 25 wide with a gap of 2, so they start at 62, 89, 116 and 143, and the last
        // one ends at 168 within the group's 185.
        x += 27;
    }

    // "Gonio-X" names the blue slide, which moves the head along the rod's z
    // (headY); "Gonio-Y" the red one, along its x (headX).
    AddBoldLabel(group, QStringLiteral("Gonio-X"), {8, 147}, Qt::blue);
    Place(new Slider(c.headY, group), "headY", {55, 146, 127, 18});
    AddBoldLabel(group, QStringLiteral("Gonio-Y"), {8, 169}, Qt::red);
    Place(new Slider(c.headX, group), "headX", {55, 168, 127, 18});
    AddBoldLabel(group, QStringLiteral("Gonio-Z"), {8, 191});
    Place(new Slider(c.headZ, group), "headZ", {55, 190, 127, 18});

    // The three buttons keep gaps of 4 pixels: 6 to 42, 46 to 105 and 109 to 179. A wider caption
    // on one means moving those to its right.
    Place(new PushButton(c.cheatButton, group), "cheatButton", {6, 214, 36, 25});
    Place(new PushButton(c.bumpButton, group), "bumpButton", {46, 214, 59, 25});
    Place(new PushButton(c.bump1000Button, group), "bump1000Button", {109, 214, 70, 25});
}

QWidget* MainWindow::BuildControlStrip() {
    // In one row on a wide window; a narrow one wraps the groups that do not fit.
    auto* strip = new WrappingStrip;
    strip->setObjectName(QStringLiteral("controlStrip"));
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Raised);
    // The groups' own rectangles set them side by side in this order, the last one ending at 939 +
    // 201 = 1140, which is inside the design width of 1333.
    strip->AddGroup(BuildGoniometerGroup(*strip));
    strip->AddGroup(BuildDetectorGroup(*strip));
    strip->AddGroup(BuildSourceGroup(*strip));
    strip->AddGroup(BuildEwaldGroup(*strip));
    return strip;
}

QWidget& MainWindow::BuildGoniometerGroup(QWidget& strip) {
    controllers::Goniometer& goniometer = sim_.Goniometer();
    auto* group = Place(new QGroupBox(QStringLiteral("Goniometer"), &strip), "goniometerGroup",
                        {7, GroupTop, 403, GroupHeight});

    const struct {
        const char* symbol;
        Circle circle;
        const char* name; // of the row's controls: twoThetaSlider, twoThetaReadout, twoThetaZero
    } rows[] = {
        {"2θ", Circle::TwoTheta, "twoTheta"}, {"ω", Circle::Omega, "omega"}, {"φ", Circle::Phi, "phi"}};
    // The rows start at 17, 43 and 69, and the last ends at 90 within the group's height of 104.
    int y = 17; // top of the row
    for (const auto& row : rows) {
        controllers::Goniometer::CircleControls& c = goniometer.Controls(row.circle);
        const std::string name = row.name;
        AddSymbolLabel(group, QString::fromUtf8(row.symbol), {4, y, 24, 21});
        // The joined name is a temporary that lives until the end of this statement, so its
        // pointer is valid during the call to Place but must not be kept.
        Place(new Slider(c.slider, group), (name + "Slider").c_str(), {28, y + 2, 258, 18})
            ->SetFocusColour(GonioFocus);
        // Dragging over the read-out drives the tool of this row's circle, so the number is a
        // control as well as a display.
        ForwardMouse(Place(new ReadoutPanel(c.readout, group), (name + "Readout").c_str(), {288, y, 50, 21}),
                     goniometer.ReadoutTool(row.circle));
        Place(new PushButton(c.zero, group), (name + "Zero").c_str(), {340, y, 31, 21});
        y += 26;
    }
    // Only omega and phi spin; the buttons stand one pixel above their rows.
    AddSpinButton(group, "omegaSpin", 17 + 26 - 1, QStringLiteral("Animate Omega"), goniometer,
                  Circle::Omega);
    AddSpinButton(group, "phiSpin", 17 + 52 - 1, QStringLiteral("Animate Phi"), goniometer, Circle::Phi);
    return *group;
}

QWidget& MainWindow::BuildDetectorGroup(QWidget& strip) {
    controllers::Detector& detector = sim_.Detector();
    controllers::FrameImage& frame = sim_.FrameImage();
    auto* group = Place(new CheckGroupBox(detector.detectorShown, QStringLiteral("Detector"), &strip),
                        "detectorGroup", {418, GroupTop, 280, GroupHeight});
    // The group and its caption are separate widgets with separate names; the caption is named
    // after the model the group is bound to, as the plain check boxes are.
    group->Caption().setObjectName(QStringLiteral("detectorShown"));

    AddLabel(group, QStringLiteral("Distance"), {8, 21});
    Place(new Slider(detector.distanceSlider, group), "distanceSlider", {54, 19, 102, 18});
    ForwardMouse(
        Place(new ReadoutPanel(detector.distanceReadout, group), "distanceReadout", {162, 17, 50, 21}),
        detector.ReadoutTool());

    Place(new CheckBox(frame.showFrames, QStringLiteral("Show Frames"), group), "showFrames",
          {8, 45, 104, 17});
    Place(new TextLabel(frame.frameSizeLabel, group), "frameSizeLabel", {120, 46, 30, 15});
    // At 26 pixels this slider is higher than the others, which have 18, and so has room for its
    // tick marks.
    auto* frameSize = Place(new Slider(frame.frameSizeSlider, group), "frameSizeSlider", {150, 41, 62, 26});
    frameSize->SetTickMarks(true);

    Place(new ColourSwatch(frame.frameColour, group), "frameColour", {8, 73, 20, 20});
    Place(new TextLabel(frame.frameColourLabel, group), "frameColourLabel", {32, 76, 96, 15});
    Place(new PushButton(frame.clearFrameButton, group), "clearFrameButton", {130, 71, 82, 23});
    // The rings have a controller of their own, though their check box sits among those of the
    // detector and the frames.
    Place(new CheckBox(sim_.Rings().showRings, QStringLiteral("Rings"), group), "showRings",
          {222, 45, 54, 17});
    return *group;
}

// The group joins two controllers: the wavelength and anode controls belong to the source, the
// intensity and the shutter controls to the shutter.
QWidget& MainWindow::BuildSourceGroup(QWidget& strip) {
    controllers::XRaySource& source = sim_.Source();
    controllers::Shutter& shutter = sim_.Shutter();
    auto* group = Place(new CheckGroupBox(source.sourceShown, QStringLiteral("X-Ray Source"), &strip),
                        "sourceGroup", {707, GroupTop, 225, GroupHeight});
    group->Caption().setObjectName(QStringLiteral("sourceShown"));

    AddSymbolLabel(group, QStringLiteral("λ"), {8, 17, 14, 21});
    Place(new NumericEdit(source.wavelengthField, sim_.Services().Messages, group), "wavelengthField",
          {24, 17, 56, 21});
    Place(new ComboBox(source.anodeBox, group), "anodeBox", {86, 17, 54, 21});
    // The field, the anode box and this slider each have their own model in the source controller.
    // Nothing here links them, so keeping them in agreement is up to that controller.
    Place(new Slider(source.wavelengthSlider, group), "wavelengthSlider", {6, 43, 134, 18});
    Place(new CheckBox(shutter.keepShutterOpen, QStringLiteral("Keep Shutter Open"), group),
          "keepShutterOpen", {8, 64, 134, 17});
    AddLabel(group, QStringLiteral("Intensity"), {8, 85});
    Place(new Slider(shutter.intensitySlider, group), "intensitySlider", {62, 84, 78, 18});

    Place(new TwoStateSwitch(shutter.shutterSwitch, QStringLiteral("Shutter"), group), "shutterSwitch",
          {148, 22, 70, 24});
    auto* label = AddBoldLabel(group, QStringLiteral("SHUTTER"), {148, 50});
    label->setObjectName(QStringLiteral("shutterLabel"));
    // AddBoldLabel fits the label to its text, which leaves nothing to centre in. The fixed width
    // of 70 equals that of the switch above, so the centred text stands in its middle.
    label->setGeometry(148, 50, 70, 16);
    label->setAlignment(Qt::AlignCenter);
    return *group;
}

QWidget& MainWindow::BuildEwaldGroup(QWidget& strip) {
    // The sphere has no controller of its own: its scale, opacity and colour are models of the
    // same source controller that serves the source group.
    controllers::XRaySource& source = sim_.Source();
    auto* group = Place(new CheckGroupBox(source.sphereShown, QStringLiteral("Ewald Sphere"), &strip),
                        "ewaldGroup", {939, GroupTop, 201, GroupHeight});
    group->Caption().setObjectName(QStringLiteral("sphereShown"));

    AddLabel(group, QStringLiteral("Scale"), {8, 23});
    Place(new Slider(source.ewaldScaleSlider, group), "ewaldScaleSlider", {84, 22, 108, 18});
    AddLabel(group, QStringLiteral("Transparency"), {8, 49});
    Place(new Slider(source.ewaldOpacitySlider, group), "ewaldOpacitySlider", {84, 48, 108, 18});
    Place(new ColourSwatch(source.sphereColour, group), "sphereColour", {8, 73, 20, 20});
    AddLabel(group, QStringLiteral("Surface Color"), {34, 76});
    return *group;
}

// The windows have the main window as parent, so they are destroyed with it. KeepPlace puts each
// on the list that RestorePlacements and StorePlacements go through; a new window added without it
// would not have its place remembered.
void MainWindow::BuildSecondaryWindows() {
    // Created in this order, which fixes their order among the top-level windows; all start hidden.
    KeepPlace(new FrameWindow(sim_.FrameImage(), sim_.Rings(), sim_.Picker(), this));
    KeepPlace(new OptionsDialog(sim_.Options(), sim_.Colours(), sim_.Services().Messages, this));
    KeepPlace(new CellDialog(sim_.CellDialog(), sim_.Services().Messages, this));
    KeepPlace(new SweepDialog(sim_.Sweep(), sim_.Services().Messages, this));
    KeepPlace(new DriveDialog(sim_.Drive(), sim_.Services().Messages, this));
    KeepPlace(new CompletenessWindow(sim_.Completeness(), this));
    KeepPlace(new DetectorImageWindow(sim_.DetectorImages(), this));
    KeepPlace(new FindCellWindow(sim_.CellFinding(), this));
    KeepPlace(new AnswerDialog(sim_.AnswerChecking(), this));
}

} // namespace ui
