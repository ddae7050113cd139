/*
 * Checks the main window as a whole: the layout of its strip, side panel and view, the link
 * between widgets and models in both directions, its menus and dialogs, and how it closes. The
 * fixture lays the window out by hand, since it is never shown, and finds the widgets by their
 * object names. Tests then change a model and read the widget, or send an event or trigger an
 * action and read the model. Timers are ticked by hand, so animations and sweeps advance without
 * waiting. Only the tests about ending the program run a real event loop.
 */
#include "ui/MainWindow.h"

#include "support/SimulatorFixture.h"
#include "ui/CellDialog.h"
#include "ui/CheckGroupBox.h"
#include "ui/FoldPanel.h"
#include "ui/FrameWindow.h"
#include "ui/OptionsDialog.h"
#include "ui/QtPrinters.h"
#include "ui/ReadoutPanel.h"
#include "ui/SpinButton.h"
#include "ui/SweepDialog.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <map>

namespace {

// The main window built on a simulator, laid out but never shown: its views
// are OpenGL widgets, which must not be shown on the offscreen platform.
class MainWindowTest : public testsupport::SimulatorFixture {
protected:
    // Lays the window out at its design size as showing it would, outer layouts first.
    MainWindowTest() {
        mainWindow.resize(1333, 791);
        // Widgets never shown wait for their resize events, and the strip's scroller
        // sizes itself on its own: lay out, deliver them, then lay out again.
        for (int round = 0; round < 2; ++round) {
            mainWindow.layout()->activate();
            for (QWidget* child : mainWindow.findChildren<QWidget*>())
                if (child->layout()) child->layout()->activate();
            for (QWidget* child : mainWindow.findChildren<QWidget*>()) {
                // Old and new size are the same, as only the delivery of the event matters: it
                // makes the widget arrange its contents for the size it already has.
                QResizeEvent resized(child->size(), child->size());
                QCoreApplication::sendEvent(child, &resized);
            }
        }
    }

    // Throws instead of asserting, because ASSERT macros cannot be used in a function that returns
    // a value. GoogleTest reports the exception as a failure of that test, and no null reference
    // is handed out.
    template <class Widget = QWidget> Widget& Child(const char* name) {
        auto* child = mainWindow.findChild<Widget*>(QString::fromLatin1(name));
        if (!child) throw std::runtime_error(std::string("no control ") + name);
        return *child;
    }
    void Trigger(const char* action) { Child<QAction>(action).trigger(); }
    // Geometry in the coordinates of the window's central widget.
    QRect InCentral(const QWidget& widget) {
        // mapTo needs the central widget to be an ancestor of the given one, so this does not work
        // for the dialogs.
        return QRect(widget.mapTo(mainWindow.centralWidget(), QPoint()), widget.size());
    }

    ui::MainWindow mainWindow{sim};
};

TEST_F(MainWindowTest, HasItsTitleAndStartsAtItsDesignSizeOrTheScreensWhicheverIsSmaller) {
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("EwaldLab — Single-Crystal Diffraction Simulator[*]"));
    // The fixture's window has been resized by its constructor, so the size at the start has to be
    // read from a new one.
    const ui::MainWindow fresh(sim);
    const QSize available = fresh.screen()->availableGeometry().size();
    // boundedTo takes the smaller value for width and height separately: a screen with 1280 by
    // 1000 pixels available gives 1280 by 791.
    EXPECT_EQ(fresh.size(), QSize(1333, 791).boundedTo(available));
}

TEST_F(MainWindowTest, TheControlStripRunsAlongTheBottomWithItsFourGroups) {
    const QRect strip = InCentral(Child("controlStrip"));
    EXPECT_EQ(strip.height(), 118);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, hence the - 1 here
    // and in the other edge comparisons.
    EXPECT_EQ(strip.bottom(), mainWindow.centralWidget()->height() - 1);
    EXPECT_EQ(strip.width(), mainWindow.centralWidget()->width());

    const struct {
        const char* name;
        int x, width;
    } groups[] = {{"goniometerGroup", 7, 403},
                  {"detectorGroup", 418, 280},
                  {"sourceGroup", 707, 225},
                  {"ewaldGroup", 939, 201}};
    for (const auto& group : groups) {
        const QWidget& box = Child(group.name);
        // The x positions below are relative to the parent, so they mean places in the strip only
        // if the strip is the direct parent.
        EXPECT_EQ(box.parentWidget(), &Child("controlStrip")) << group.name;
        EXPECT_EQ(box.x(), group.x) << group.name;
        EXPECT_EQ(box.width(), group.width) << group.name;
        EXPECT_EQ(box.height(), 104) << group.name;
    }
}

TEST_F(MainWindowTest, ThreeGroupsAreCaptionedByTheirCheckBoxes) {
    EXPECT_EQ(Child<ui::CheckGroupBox>("detectorGroup").Caption().text(), QStringLiteral("Detector"));
    EXPECT_EQ(Child<ui::CheckGroupBox>("sourceGroup").Caption().text(), QStringLiteral("X-Ray Source"));
    EXPECT_EQ(Child<ui::CheckGroupBox>("ewaldGroup").Caption().text(), QStringLiteral("Ewald Sphere"));
    // Switched on the model and read from the widget. The box only captions its group; a checkable
    // QGroupBox would disable its contents when unchecked.
    detector.detectorShown.SetChecked(false);
    EXPECT_FALSE(Child<QCheckBox>("detectorShown").isChecked());
    EXPECT_TRUE(Child("distanceReadout").isEnabled()); // the group's other controls stay usable
}

TEST_F(MainWindowTest, TheSidePanelHoldsTheCentringViewAndTheCenteringGroup) {
    auto& side = Child<ui::FoldPanel>("sidePanel");
    EXPECT_FALSE(side.Folded());
    EXPECT_EQ(side.Body().width(), 195);
    EXPECT_EQ(InCentral(side.Body()).topLeft(), QPoint(0, 0));
    EXPECT_EQ(InCentral(side.Body()).bottom(), InCentral(Child("controlStrip")).top() - 1);
    EXPECT_EQ(Child("centringView").geometry(), QRect(7, 8, 179, 169));
    EXPECT_EQ(Child("centringGroup").geometry(), QRect(4, 187, 185, 245));
}

TEST_F(MainWindowTest, TheMainViewFillsTheRest) {
    const QRect view = InCentral(Child("mainView"));
    const QRect side = InCentral(Child("sidePanel"));
    EXPECT_EQ(view.left(), side.right() + 1);
    EXPECT_EQ(view.top(), 0);
    EXPECT_EQ(view.right(), mainWindow.centralWidget()->width() - 1);
    EXPECT_EQ(view.bottom(), InCentral(Child("controlStrip")).top() - 1);
}

TEST_F(MainWindowTest, ControlsShowTheirModels) {
    EXPECT_EQ(Child<QLineEdit>("wavelengthField").text(), QStringLiteral("0.7107"));
    // A read-out in normal text: enabled, but not for typing.
    EXPECT_TRUE(Child("wavelengthField").isEnabled());
    EXPECT_TRUE(Child<QLineEdit>("wavelengthField").isReadOnly());
    EXPECT_EQ(Child<QComboBox>("anodeBox").currentText(), QStringLiteral("Mo"));
    EXPECT_FALSE(Child("clearFrameButton").isEnabled()); // "Clear Frame" until frames are shown
    // The change is made on the model, so the button has to follow without any click on the
    // widget.
    frameImage.showFrames.SetChecked(true);
    EXPECT_TRUE(Child("clearFrameButton").isEnabled());
    goniometer.Slider(Circle::Omega).SetPosition(-175);
    EXPECT_EQ(goniometer.Controls(Circle::Omega).readout.Text(), "-175.0");
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // Qt reports no causing button for a move; the buttons held during it are passed separately. A
    // drag is therefore recognised by held alone.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(MainWindowTest, DraggingOnAReadoutTurnsItsCircle) {
    auto& omega = Child<ui::ReadoutPanel>("omegaReadout");
    SendMouse(omega, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    // From x = 10 to x = 22 is 12 pixels, one degree for each; the 7 pixels upwards do not count.
    SendMouse(omega, QEvent::MouseMove, {22, 3}, Qt::LeftButton);
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), 12);
    SendMouse(omega, QEvent::MouseMove, {40, 3}, Qt::NoButton); // no button held: nothing
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), 12);

    // The distance read-out has handlers of its own: dragging left moves the detector out.
    auto& distance = Child<ui::ReadoutPanel>("distanceReadout");
    SendMouse(distance, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    SendMouse(distance, QEvent::MouseMove, {5, 10}, Qt::LeftButton);
    EXPECT_EQ(detector.distanceSlider.Position(), 155);
}

TEST_F(MainWindowTest, SpinButtonsStartAndStopTheAnimation) {
    // Emits the signal of the button directly, so no mouse position over its upper half is needed.
    emit Child<ui::SpinButton>("phiSpin").upClicked();
    EXPECT_TRUE(goniometer.spinTimer.Enabled());
    // Ticked by hand: one tick is one step of the animation, here from 0 to 1 degree.
    goniometer.spinTimer.Tick();
    EXPECT_EQ(goniometer.Slider(Circle::Phi).Position(), 1);
    // A second spin button stops the animation, and chooses what the next one turns.
    emit Child<ui::SpinButton>("omegaSpin").downClicked();
    EXPECT_FALSE(goniometer.spinTimer.Enabled());
    // The timer is off, so the step is called directly. It turns omega by -1, which shows that the
    // click stored both the circle and the direction although it stopped the animation.
    goniometer.SpinStep();
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), -1);
}

TEST_F(MainWindowTest, TheMenuShowsOneInstanceOfEachDialog) {
    // The argument is a null pointer that only carries the dialog type and is never dereferenced.
    // The result is the number of instances under the main window and how many of them are
    // visible.
    const auto visibleCount = [this](auto* type) {
        using Dialog = std::remove_pointer_t<decltype(type)>;
        int visible = 0;
        for (const Dialog* dialog : mainWindow.findChildren<Dialog*>())
            visible += dialog->isVisible();
        return std::pair(static_cast<int>(mainWindow.findChildren<Dialog*>().size()), visible);
    };
    // Each entry is triggered twice, so a dialog created anew or toggled shut by the second call
    // would show up in the counts.
    for (const char* entry : {"optionsAction", "defineCrystalAction", "automateSweepAction"}) {
        Trigger(entry);
        Trigger(entry);
    }
    EXPECT_EQ(visibleCount(static_cast<ui::OptionsDialog*>(nullptr)), std::pair(1, 1));
    EXPECT_EQ(visibleCount(static_cast<ui::CellDialog*>(nullptr)), std::pair(1, 1));
    EXPECT_EQ(visibleCount(static_cast<ui::SweepDialog*>(nullptr)), std::pair(1, 1));
    EXPECT_EQ(Child("optionsDialog").windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(Child("cellDialog").windowTitle(), QStringLiteral("Reciprocal Lattice"));
    EXPECT_EQ(Child("sweepDialog").windowTitle(), QStringLiteral("Automate Single Sweep"));
}

TEST_F(MainWindowTest, SecondaryWindowsStartHiddenAndStayAboveTheMainWindow) {
    for (const char* name : {"optionsDialog", "cellDialog", "sweepDialog"}) {
        const QWidget& dialog = Child(name);
        EXPECT_FALSE(dialog.isVisible()) << name;
        // A widget with a parent is normally placed inside it. As a window it keeps the parent
        // only as its owner, which keeps it above the main window.
        EXPECT_TRUE(dialog.isWindow()) << name;
        EXPECT_EQ(dialog.parentWidget(), &mainWindow) << name;
    }
    const auto* frame = mainWindow.findChild<ui::FrameWindow*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->windowType(), Qt::Tool);
    EXPECT_EQ(frame->parentWidget(), &mainWindow);
}

TEST_F(MainWindowTest, AboutShowsTheVersionWhoMaintainsTheProgramAndItsLicence) {
    Trigger("aboutAction");
    // The fixture records the message instead of opening a box, which would block the test until
    // someone closes it.
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].kind, toolkit::MessageKind::Information);
    EXPECT_EQ(fakes.messages.shown[0].caption, "EwaldLab");
    EXPECT_EQ(fakes.messages.shown[0].text,
              "EwaldLab " EWALD_VERSION "\nDeveloped and maintained by " EWALD_AUTHOR_NAME
              " (" EWALD_AUTHOR_EMAIL ")\nFor updates, please check " EWALD_WEB_ADDRESS
              "\nFree software under the BSD-3-Clause licence");
}

TEST_F(MainWindowTest, OnlyQuitOpenAndSaveHaveShortcutsAndEveryMenuAMnemonic) {
    // Open and Save use the standard keys of the platform, while Quit is fixed to Ctrl+Q.
    const std::map<QString, QKeySequence> shortcuts = {{"quitAction", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                                                       {"openExperimentAction", QKeySequence::Open},
                                                       {"saveExperimentAction", QKeySequence::Save}};
    for (const QAction* action : mainWindow.findChildren<QAction*>()) {
        const auto shortcut = shortcuts.find(action->objectName());
        // An action missing from the map must have an empty shortcut, so a new one has to be
        // entered above.
        EXPECT_EQ(action->shortcut(), shortcut == shortcuts.end() ? QKeySequence() : shortcut->second)
            << action->text().toStdString();
    }
    // In each menu every entry has its own mnemonic.
    for (const QMenu* menu : mainWindow.menuBar()->findChildren<QMenu*>()) {
        QSet<QChar> keys;
        for (const QAction* action : menu->actions()) {
            // The entries of the Examples menu are left out of the mnemonic check, as are
            // separators, which have no text to press.
            if (action->isSeparator() || menu->title() == QStringLiteral("&Examples")) continue;
            // Without an ampersand the result is -1, and at + 1 would then pick the first letter
            // as if it were a mnemonic. The assertion stops that.
            const qsizetype at = action->text().indexOf(QLatin1Char('&'));
            ASSERT_GE(at, 0) << action->text().toStdString();
            // Mnemonics do not depend on case, so "&Save" and "E&xport &s" style letters are
            // compared in lower case.
            const QChar key = action->text().at(at + 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << action->text().toStdString();
            keys.insert(key);
        }
    }
}

TEST_F(MainWindowTest, QuitClosesTheMainWindowAndEndsTheProgram) {
    QTimer failed; // only fires when the program does not end
    failed.setSingleShot(true);
    QObject::connect(&failed, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    failed.start(std::chrono::seconds(60));
    // Queued with a delay of 0, so the action runs once exec() has started. Triggered before that,
    // it would have no running loop to end.
    QTimer::singleShot(0, &mainWindow, [this] { Trigger("quitAction"); });
    // The exit code tells the two endings apart: 0 when the window ended the loop, 1 when the
    // timer above had to.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // Closing also stores where the window was, so quitting must go through the close of the
    // window and not just stop the loop.
    EXPECT_TRUE(settings.ReadSection(ui::WindowPlacement::Section).Find("mainWindow"));
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramWhateverElseIsOpen) {
    // Opens two further windows. Qt by default ends the loop when the last window closes, so these
    // would keep the program running if the main window did not see to it.
    frameImage.showFrames.SetChecked(true);
    Trigger("defineCrystalAction");
    QTimer failed; // only fires when the program does not end
    failed.setSingleShot(true);
    QObject::connect(&failed, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    failed.start(std::chrono::seconds(60));
    QTimer::singleShot(0, &mainWindow, [this] { mainWindow.close(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(MainWindowTest, ClosingTheMainWindowStoresTheCellDialogsValues) {
    Trigger("defineCrystalAction");
    // The text is set without leaving the field or pressing Update, so closing has to store what
    // is typed at that moment.
    cellDialog.aField.SetText("7.5");
    mainWindow.close();
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("ea_Value"), std::optional<std::string>("7.5"));
}

} // namespace

namespace {

TEST_F(MainWindowTest, TheFileAndViewMenusComeBeforeTools) {
    QStringList titles;
    for (QAction* menu : mainWindow.menuBar()->actions())
        titles << menu->text();
    // Compares the complete list, so an added, missing or moved menu fails as well.
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Tools", "&Help"}));
    EXPECT_EQ(Child<QAction>("saveFrameImageAction").text(), QStringLiteral("Save &Frame Image…"));
    EXPECT_EQ(Child<QAction>("saveViewImageAction").text(), QStringLiteral("Save &View Image…"));
    EXPECT_EQ(Child<QAction>("recordSweepAction").text(), QStringLiteral("&Record Sweep…"));
    EXPECT_EQ(Child<QAction>("resetViewAction").text(), QStringLiteral("&Reset View"));
    EXPECT_EQ(Child<QAction>("quitAction").text(), QStringLiteral("&Quit"));
}

TEST_F(MainWindowTest, TheWheelHomeAndArrowKeysNavigateTheMainView) {
    QWidget& view = Child("mainView");
    const QPointF centre(view.width() / 2.0, view.height() / 2.0);
    // Qt counts 120 for one notch of the wheel, so -240 is two notches towards the user.
    QWheelEvent wheel(centre, view.mapToGlobal(centre), {}, {0, -240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
    // Two notches back move the camera away from its start at 1000, by 2 * WheelNotchPixels for
    // each notch.
    EXPECT_FLOAT_EQ(in.mainCamera->Position().z, 1000 + 2 * 2 * controllers::Navigation::WheelNotchPixels);

    const scene::Vec3f startUp = in.instrumentRoot->Up();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &down);
    EXPECT_NE(in.instrumentRoot->Up(), startUp);

    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &home);
    // Home undoes the turn by the arrow key and the distance by the wheel together, and the
    // direction must be exactly the one from the start.
    EXPECT_EQ(in.instrumentRoot->Up(), startUp);
    EXPECT_FLOAT_EQ(in.mainCamera->Position().z, 1000);

    // Moves the camera away once more, so that the menu entry has something to reset.
    navigation.Wheel(3);
    Trigger("resetViewAction");
    EXPECT_FLOAT_EQ(in.mainCamera->Position().z, 1000);
}

TEST_F(MainWindowTest, TheRingsBoxSitsInTheDetectorGroup) {
    auto& rings = Child<QCheckBox>("showRings");
    EXPECT_EQ(rings.parentWidget(), &Child("detectorGroup"));
    EXPECT_EQ(rings.text(), QStringLiteral("Rings"));
    EXPECT_FALSE(rings.isEnabled());
    frameImage.showFrames.SetChecked(true);
    EXPECT_TRUE(rings.isEnabled());
    // rect() and geometry() are both in the coordinates of the group here, because the group is
    // the direct parent checked above.
    EXPECT_TRUE(Child("detectorGroup").rect().contains(rings.geometry()));
}

TEST_F(MainWindowTest, ANarrowWindowWrapsTheControlStripSoEveryGroupStaysInSight) {
    mainWindow.resize(1024, 700);
    // The same two rounds as in the constructor, needed again since the new width changes how the
    // strip wraps and with it the height left for the view.
    for (int round = 0; round < 2; ++round) {
        mainWindow.layout()->activate();
        for (QWidget* child : mainWindow.findChildren<QWidget*>()) {
            if (child->layout()) child->layout()->activate();
            QResizeEvent resized(child->size(), child->size());
            QCoreApplication::sendEvent(child, &resized);
        }
    }
    // Three groups fit in 1024 pixels; the fourth starts a second row at the strip's margin.
    const QRect strip = InCentral(Child("controlStrip"));
    // Each row takes 111 pixels, a group of 104 and a gap of 7, and one more margin of 7 closes
    // the strip: 229 for two rows.
    EXPECT_EQ(strip.height(), 2 * 111 + 7);
    EXPECT_EQ(strip.bottom(), mainWindow.centralWidget()->height() - 1);
    // The third group ends at 707 + 225 = 932 and still fits. The fourth would end at 939 + 201 =
    // 1140, beyond 1024, so it moves to x = 7 in the second row.
    EXPECT_EQ(Child("sourceGroup").pos(), QPoint(707, 7));
    EXPECT_EQ(Child("ewaldGroup").pos(), QPoint(7, 7 + 111));
    for (const char* name : {"goniometerGroup", "detectorGroup", "sourceGroup", "ewaldGroup"})
        EXPECT_TRUE(strip.contains(InCentral(Child(name)))) << name;
}

// The status bar follows a recording of detector images frame by frame, then says where
// the images went.
TEST_F(MainWindowTest, TheStatusBarTellsHowFarARecordingCame) {
    GenerateLattice(8, 8, 8, 90, 90, 90, 0.9);
    // Three frames are enough to see the first, a middle one and the end of the recording.
    sweep.frameCountField.SetValue(3);
    sweep.stepField.SetValue(1);
    const std::string folder = dir.path().toStdString();
    auto& status = Child<QLabel>("recordingStatus");
    EXPECT_TRUE(status.text().isEmpty());
    // The folder has to be chosen before the sweep starts. The button then starts the sweep, and
    // each tick below records one frame.
    mainWindow.Menu().RecordDetectorImagesInto(folder);
    sweep.goButton.Click();
    sweep.sweepTimer.Tick();
    EXPECT_EQ(status.text().toStdString(), "Frame 1 of 3 written to " + folder);
    sweep.sweepTimer.Tick();
    EXPECT_EQ(status.text().toStdString(), "Frame 2 of 3 written to " + folder);
    // Ticks until the sweep itself reports its end, so the test does not depend on whether the end
    // takes a tick of its own after the last frame.
    while (sweep.Sweeping())
        sweep.sweepTimer.Tick();
    // The closing message replaces the count by frame and names the first and last file, numbered
    // from 1 with five digits.
    EXPECT_EQ(status.text().toStdString(),
              "3 images written to " + folder + ": frame_00001.cbf to frame_00003.cbf");
}

} // namespace
