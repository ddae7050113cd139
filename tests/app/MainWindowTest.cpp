/*
 * Checks the main window's layout, the links between its widgets and their models, its menu and
 * its secondary windows. Geometry is compared in the central widget's coordinates, so that panes
 * under different parents can be shown to meet without gap or overlap. Input enters as a mouse
 * event, an emitted signal, a triggered action or a change to a model; the result is read from the
 * widgets, the models, the simulation state, the recorded messages or the settings.
 */
#include "app/MainWindow.h"

#include "controls/OptionsForm.h"
#include "controls/StrategyForm.h"
#include "core/FrameForm.h"
#include "lattice/CellForm.h"
#include "platform/CheckGroupBox.h"
#include "platform/FoldPanel.h"
#include "platform/QtPrinters.h"
#include "platform/ReadoutPanel.h"
#include "platform/SpinButton.h"
#include "support/SimulatorFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// The main window built on a simulator, laid out but never shown: its views
// are OpenGL widgets, which must not be shown on the offscreen platform.
class MainWindowTest : public testsupport::SimulatorFixture {
protected:
    // Lays the window out as showing it would, outer layouts first.
    MainWindowTest() {
        // Without this the widgets of a window that is never shown could still have their default
        // geometry. An inner layout divides the size its widget got from the outer one, so the
        // order matters; findChildren lists a parent before its own children, which keeps it
        // right.
        form.layout()->activate();
        for (QWidget* child : form.findChildren<QWidget*>())
            if (child->layout()) child->layout()->activate();
    }

    // Searches the whole object tree below the window, dialogs included, and throws on a missing
    // name so that the test fails with that name.
    template <class Widget = QWidget> Widget& Child(const char* name) {
        auto* child = form.findChild<Widget*>(QString::fromLatin1(name));
        if (!child) throw std::runtime_error(std::string("no control ") + name);
        return *child;
    }
    // findChild accepts any QObject class, so the same helper finds actions although they are not
    // widgets.
    void Trigger(const char* action) { Child<QAction>(action).trigger(); }
    // Geometry in the coordinates of the window's central widget.
    QRect InCentral(const QWidget& widget) {
        // mapTo needs the central widget to be an ancestor of the given one. The null point stands
        // for the widget's own top left corner.
        return QRect(widget.mapTo(form.centralWidget(), QPoint()), widget.size());
    }

    app::TForm1 form{sim};
};

TEST_F(MainWindowTest, HasItsTitleAndStartSize) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("EwaldLab — Single-Crystal Diffraction Simulator"));
    EXPECT_EQ(form.size(), QSize(1333, 791));
}

TEST_F(MainWindowTest, TheControlStripRunsAlongTheBottomWithItsFourGroups) {
    const QRect strip = InCentral(Child("Panel4"));
    EXPECT_EQ(strip.height(), 118);
    // QRect::bottom() is the last row inside the rectangle, top + height − 1, hence the − 1 for a
    // strip that reaches the lower edge.
    EXPECT_EQ(strip.bottom(), form.centralWidget()->height() - 1);
    EXPECT_EQ(strip.width(), form.centralWidget()->width());

    const struct {
        const char* name;
        // The positions are relative to the strip, which is why the parent is checked too. The
        // boxes leave small gaps: the first ends at 7 + 403 = 410 and the next starts at 418.
        int x, width;
    } groups[] = {{"GroupBox1", 7, 403},
                  {"DetectorGroup", 418, 220},
                  {"SourceGroup", 647, 225},
                  {"EwaldGroup", 879, 201}};
    for (const auto& group : groups) {
        const QWidget& box = Child(group.name);
        EXPECT_EQ(box.parentWidget(), &Child("Panel4")) << group.name;
        EXPECT_EQ(box.x(), group.x) << group.name;
        EXPECT_EQ(box.width(), group.width) << group.name;
        EXPECT_EQ(box.height(), 104) << group.name;
    }
}

TEST_F(MainWindowTest, ThreeGroupsAreCaptionedByTheirCheckBoxes) {
    EXPECT_EQ(Child<platform::CheckGroupBox>("DetectorGroup").Caption().text(), QStringLiteral("Detector"));
    EXPECT_EQ(Child<platform::CheckGroupBox>("SourceGroup").Caption().text(), QStringLiteral("X-Ray Source"));
    EXPECT_EQ(Child<platform::CheckGroupBox>("EwaldGroup").Caption().text(), QStringLiteral("Ewald Sphere"));
    // Unchecking the model has to reach the caption's check box. A checkable QGroupBox would also
    // disable its children, which must not happen here.
    controls.CheckBox6.SetChecked(false);
    EXPECT_FALSE(Child<QCheckBox>("CheckBox6").isChecked());
    EXPECT_TRUE(Child("P_DetDist").isEnabled()); // the group's other controls stay usable
}

TEST_F(MainWindowTest, TheSidePanelHoldsTheCentringViewAndTheCenteringGroup) {
    auto& side = Child<platform::FoldPanel>("DFWFoldPanel1");
    EXPECT_FALSE(side.Folded());
    EXPECT_EQ(side.Body().width(), 195);
    EXPECT_EQ(InCentral(side.Body()).topLeft(), QPoint(0, 0));
    // Both edges are inclusive, so a difference of one row means that the panel touches the strip
    // without overlapping it.
    EXPECT_EQ(InCentral(side.Body()).bottom(), InCentral(Child("Panel4")).top() - 1);
    EXPECT_EQ(Child("GLSceneViewer2").geometry(), QRect(7, 8, 179, 169));
    EXPECT_EQ(Child("GroupBox5").geometry(), QRect(4, 187, 185, 245));
}

// The four edges together fix the view to the space that the side panel and the strip leave; left
// is right + 1 because QRect::right() still belongs to the panel.
TEST_F(MainWindowTest, TheMainViewFillsTheRest) {
    const QRect view = InCentral(Child("GLSceneViewer1"));
    const QRect side = InCentral(Child("DFWFoldPanel1"));
    EXPECT_EQ(view.left(), side.right() + 1);
    EXPECT_EQ(view.top(), 0);
    EXPECT_EQ(view.right(), form.centralWidget()->width() - 1);
    EXPECT_EQ(view.bottom(), InCentral(Child("Panel4")).top() - 1);
}

TEST_F(MainWindowTest, ControlsShowTheirModels) {
    EXPECT_EQ(Child<QLineEdit>("eLambda").text(), QStringLiteral("0.7107"));
    EXPECT_FALSE(Child("eLambda").isEnabled());
    EXPECT_EQ(Child<QComboBox>("ComboBox1").currentText(), QStringLiteral("Mo"));
    EXPECT_FALSE(Child("Button1").isEnabled()); // "Clear Frame" until frames are shown
    controls.cb_ShowFrames.SetChecked(true);
    EXPECT_TRUE(Child("Button1").isEnabled());
    // The bar is moved in the model alone, and the read-out must follow with one decimal.
    controls.TB_Omega.SetPosition(-175);
    EXPECT_EQ(controls.P_Omega.Text(), "-175.0");
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // In Qt a move has no button that caused it; the buttons held down travel in a separate
    // argument, which is what lets a handler tell a drag from a plain move.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(MainWindowTest, DraggingOnAReadoutTurnsItsCircle) {
    auto& omega = Child<platform::ReadoutPanel>("P_Omega");
    SendMouse(omega, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    // The bar ends at the horizontal travel since the press, 22 − 10 = 12. The 7 pixels upwards
    // add nothing.
    SendMouse(omega, QEvent::MouseMove, {22, 3}, Qt::LeftButton);
    EXPECT_EQ(controls.TB_Omega.Position(), 12);
    SendMouse(omega, QEvent::MouseMove, {40, 3}, Qt::NoButton); // no button held: nothing
    EXPECT_EQ(controls.TB_Omega.Position(), 12);

    // The distance read-out has handlers of its own: dragging left moves the detector out.
    auto& distance = Child<platform::ReadoutPanel>("P_DetDist");
    SendMouse(distance, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    SendMouse(distance, QEvent::MouseMove, {5, 10}, Qt::LeftButton);
    EXPECT_EQ(controls.TBDetector.Position(), 155);
}

TEST_F(MainWindowTest, SpinButtonsStartAndStopTheAnimation) {
    // Emitting the signals skips the buttons' own mouse handling and tests just what is connected
    // to them. The order counts: the second click can prove that the timer stops because the first
    // one started it.
    emit Child<platform::SpinButton>("SpinButton1").upClicked();
    EXPECT_EQ(state.SpinMode, 1);
    EXPECT_TRUE(controls.Timer1.Enabled());
    emit Child<platform::SpinButton>("SpinButton2").downClicked();
    EXPECT_EQ(state.SpinMode, 4);
    EXPECT_FALSE(controls.Timer1.Enabled());
}

TEST_F(MainWindowTest, TheMenuShowsOneInstanceOfEachDialog) {
    // The pointer argument only carries the dialog's type into the lambda; it is null in the calls
    // below and never dereferenced. The result pairs the number of such dialogs with how many are
    // visible.
    const auto visibleCount = [this](auto* type) {
        using Dialog = std::remove_pointer_t<decltype(type)>;
        int visible = 0;
        for (const Dialog* dialog : form.findChildren<Dialog*>())
            visible += dialog->isVisible();
        return std::pair(static_cast<int>(form.findChildren<Dialog*>().size()), visible);
    };
    // Each entry is triggered twice because the second time must reuse the dialog: a new instance
    // would give a count of 2, and a toggle would leave none visible.
    for (const char* entry : {"M_XRaySource", "M_Crystal", "M_Strategy"}) {
        Trigger(entry);
        Trigger(entry);
    }
    EXPECT_EQ(visibleCount(static_cast<controls::OptionsForm*>(nullptr)), std::pair(1, 1));
    EXPECT_EQ(visibleCount(static_cast<lattice::CellForm*>(nullptr)), std::pair(1, 1));
    EXPECT_EQ(visibleCount(static_cast<controls::StrategyForm*>(nullptr)), std::pair(1, 1));
    EXPECT_EQ(Child("Options").windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(Child("UnitCellForm").windowTitle(), QStringLiteral("Reciprocal Lattice"));
    EXPECT_EQ(Child("Strategy").windowTitle(), QStringLiteral("Automate Single Sweep"));
}

TEST_F(MainWindowTest, SecondaryWindowsStartHiddenAndStayAboveTheMainWindow) {
    for (const char* name : {"Options", "UnitCellForm", "Strategy"}) {
        const QWidget& dialog = Child(name);
        EXPECT_FALSE(dialog.isVisible()) << name;
        // A widget with a parent is normally embedded in it, so being a window as well has to be
        // checked. With the main window as parent, Qt also deletes the dialog along with it.
        EXPECT_TRUE(dialog.isWindow()) << name;
        EXPECT_EQ(dialog.parentWidget(), &form) << name;
    }
    const auto* frame = form.findChild<core::TForm2*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainWindowTest, AboutShowsWhoMaintainsTheProgram) {
    Trigger("M_About");
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].kind, platform::MessageKind::Information);
    EXPECT_EQ(fakes.messages.shown[0].caption, "EwaldLab");
    // Adjacent string literals are joined at compile time, so the build has to define these macros
    // as quoted strings.
    EXPECT_EQ(fakes.messages.shown[0].text,
              "Developed and maintained by " EWALD_AUTHOR_NAME " (" EWALD_AUTHOR_EMAIL
              ")\nFor updates, please check " EWALD_WEB_ADDRESS);
}

TEST_F(MainWindowTest, TheMenuHasNoShortcuts) {
    // The search is recursive, so actions held deeper in the window's object tree are covered too.
    for (const QAction* action : form.findChildren<QAction*>())
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
}

// The value is set in the model and the dialog itself is never closed, so closing the main window
// alone has to get it stored.
TEST_F(MainWindowTest, ClosingTheMainWindowStoresTheCellDialogsValues) {
    Trigger("M_Crystal");
    sim.CellForm.ea.SetText("7.5");
    form.close();
    EXPECT_EQ(settings.Read("TUnitCellForm", "ea_Value"), std::optional<std::string>("7.5"));
}

} // namespace
