// A mystery experiment file opened in the windows: the crystal dialog, the read-outs and
// the planning windows keep the crystal to themselves, and the view draws the lattice
// only where reflections were recorded.
#include "support/SimulatorFixture.h"
#include "ui/MainMenu.h"
#include "ui/MainViewInput.h"
#include "ui/MainWindow.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

class MysteryScreenTest : public testsupport::SimulatorFixture {
protected:
    void SetUp() override {
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        view = mainWindow.findChild<QOpenGLWidget*>(QStringLiteral("mainView"));
        ASSERT_NE(view, nullptr);
        input = view->findChild<ui::MainViewInput*>();
        ASSERT_NE(input, nullptr);
    }
    template <class Widget = QWidget> Widget& Child(const char* name) {
        auto* child = mainWindow.findChild<Widget*>(QString::fromLatin1(name));
        if (!child) throw std::runtime_error(std::string("no control ") + name);
        return *child;
    }
    // What the view shows once pending changes have been drawn.
    QImage Picture() const {
        QCoreApplication::processEvents();
        return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }
    // Where the view shows lattice point i, when it is inside the view and before the camera.
    std::optional<QPoint> Shown(std::size_t i) const {
        const scene::Vec3d at =
            input->Projection().toPixels(scene::Vec3d(in.latticeCube->Spheres()->WorldPosition(i)));
        const QPoint pixel(static_cast<int>(std::lrint(at.x)), static_cast<int>(std::lrint(at.y)));
        if (!(at.z > 0) || !QRect(QPoint(0, 0), view->size()).contains(pixel)) return std::nullopt;
        return pixel;
    }
    // A sweep of `frames` degrees of ω with the sweep dialog's other settings.
    void Sweep(int frames) {
        sweep.frameCountField.SetValue(frames);
        sweep.stepField.SetValue(1);
        sweep.goButton.Click();
        while (sweep.Sweeping())
            sweep.sweepTimer.Tick();
    }

    ui::MainWindow mainWindow{sim};
    ui::MainMenu menu{sim};
    QOpenGLWidget* view = nullptr;
    const ui::MainViewInput* input = nullptr;
};

TEST_F(MysteryScreenTest, OpeningAMysteryFileHidesTheCrystalInTheWindows) {
    // The teacher's crystal, recorded over a sweep, saved with "Hide Crystal" ticked; on the
    // screen it is shown again before the file is opened.
    cellDialog.spaceGroupField.SetText("P 1 21/c 1");
    GenerateLattice(7.3, 9.1, 10.6, 90, 104.5, 90, 1.6);
    shutter.SetShutterOpen(true);
    Sweep(60);
    ASSERT_GT(sim.DataSet().Count(), 20u);
    shutter.SetShutterOpen(true); // the sweep closed it, and with it hid the lattice
    // The lattice large and in the open: the detector, which would stand before it, not drawn.
    detector.detectorShown.SetChecked(false);
    source.ewaldScaleSlider.SetPosition(15);
    navigation.Wheel(10);
    const std::string mystery = QDir(dir.path()).filePath("mystery.ewx").toStdString();
    cellDialog.hideCrystal.Click();
    menu.SaveExperimentTo(mystery);
    cellDialog.hideCrystal.Click();
    ASSERT_FALSE(sim.Model().Definition().hidden);

    cellDialog.Show();
    sim.Completeness().window.Show();
    sim.CellFinding().window.Show();
    const char* const crystalFields[] = {"directCellGroup", "reciprocalCellGroup", "spaceGroupField",
                                         "structureLabel"};
    for (const char* name : crystalFields)
        ASSERT_TRUE(Child(name).isVisible()) << name;
    auto& completeness = Child<QLabel>("overallCompleteness");
    ASSERT_TRUE(completeness.text().contains("P 1 21/c 1")) << completeness.text().toStdString();
    auto& findCell = Child<QPushButton>("findCellButton");
    auto& comparison = Child<QLabel>("trueCellComparison");
    findCell.click();
    ASSERT_FALSE(comparison.text().isEmpty());
    const QImage shown = Picture();

    menu.OpenExperimentFrom(mystery);
    ASSERT_TRUE(fakes.messages.shown.empty()) << fakes.messages.shown[0].text;
    ASSERT_TRUE(sim.Model().Definition().hidden);

    // The crystal dialog: the cells, the space group and the structure are gone, the box ticked.
    EXPECT_TRUE(Child<QCheckBox>("hideCrystal").isChecked());
    for (const char* name : crystalFields)
        EXPECT_FALSE(Child(name).isVisible()) << name;
    EXPECT_TRUE(Child("resolutionField").isVisible());
    // The planning windows: no space group, and no true cell to compare with.
    QCoreApplication::processEvents();
    EXPECT_FALSE(completeness.text().contains("21/c")) << completeness.text().toStdString();
    EXPECT_TRUE(completeness.text().contains("the crystal's Laue group"))
        << completeness.text().toStdString();
    findCell.click();
    EXPECT_FALSE(Child<QLabel>("indexingSummary").text().isEmpty());
    EXPECT_TRUE(comparison.text().isEmpty()) << comparison.text().toStdString();

    // The view: where the points not recorded were drawn they are gone; the recorded ones
    // are drawn in the recorded points' red.
    const QImage hidden = Picture();
    int unrecorded = 0, unrecordedGone = 0, recorded = 0, recordedRed = 0;
    std::optional<QPoint> recordedAlone;
    for (std::size_t i = 0; i + 1 < lattice.Count(); ++i) {
        const std::optional<QPoint> at = Shown(i);
        if (!at) continue;
        if (sim.Engine().Recorded(i)) {
            const QRgb c = hidden.pixel(*at);
            ++recorded;
            recordedRed += qRed(c) > qGreen(c) + 40 && qRed(c) > qBlue(c) + 40;
            if (!recordedAlone && sim.Picker().PointAt(input->Projection(), at->x(), at->y()) == i)
                recordedAlone = at;
        } else {
            ++unrecorded;
            unrecordedGone += shown.pixel(*at) != hidden.pixel(*at);
        }
    }
    ASSERT_GT(recorded, 50);
    ASSERT_GT(unrecorded, 200);
    EXPECT_GT(unrecordedGone, unrecorded * 9 / 10) << unrecordedGone << " of " << unrecorded;
    EXPECT_GT(recordedRed, recorded * 3 / 4) << recordedRed << " of " << recorded;

    // The read-out of a recorded point gives no indices.
    ASSERT_TRUE(recordedAlone);
    QTest::mouseClick(view, Qt::LeftButton, {}, *recordedAlone);
    QCoreApplication::processEvents();
    auto& label = Child<QLabel>("reflectionLabel");
    EXPECT_TRUE(label.isVisible());
    EXPECT_TRUE(label.text().startsWith("h k l hidden\nd = ")) << label.text().toStdString();
}

} // namespace
