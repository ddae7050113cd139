// Opening an experiment puts it in the model, shows it in every control and diffracts once;
// one that cannot be opened changes nothing.
#include "support/SimulatorFixture.h"

#include <cmath>

namespace {

class OpenExperiment : public testsupport::SimulatorFixture {
protected:
    // An experiment far from the program's start: a triclinic lattice, every circle turned,
    // the detector out, the frame smaller and coloured, a wavelength off the anodes.
    experiment::ExperimentDocument Saved() {
        GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.3);
        // The switch is clicked, not set to a value, so the click in Elsewhere() undoes this one.
        // A further click in either helper would reverse what the tests start from.
        shutter.shutterSwitch.Click();
        goniometer.Slider(Circle::TwoTheta).SetPosition(-30);
        goniometer.Slider(Circle::Omega).SetPosition(41);
        goniometer.Slider(Circle::Phi).SetPosition(-77);
        detector.distanceSlider.SetPosition(60);
        // The slider counts ten-thousandths of the wavelength shown in the field: 12345 reads
        // 1.2345.
        source.wavelengthSlider.SetPosition(12345);
        shutter.keepShutterOpen.SetChecked(true);
        shutter.intensitySlider.SetPosition(90);
        frameImage.frameSizeSlider.SetPosition(4);
        centring.headY.SetPosition(-12);
        options.onlyDetectedReflections.SetChecked(true);
        return sim.CaptureExperiment();
    }

    // Moves everything somewhere else, as a user would before opening a file.
    void Elsewhere() {
        // Two-theta, phi and the intensity stay where Saved() put them; the controls moved here
        // are the ones that show a real restore.
        GenerateLattice(5, 5, 5, 90, 90, 90, 2);
        goniometer.Slider(Circle::Omega).SetPosition(3);
        detector.distanceSlider.SetPosition(150);
        source.ChooseAnode("Cu");
        shutter.keepShutterOpen.SetChecked(false);
        shutter.shutterSwitch.Click();
        frameImage.frameSizeSlider.SetPosition(6);
        centring.headY.SetPosition(0);
        options.onlyDetectedReflections.SetChecked(false);
    }
};

TEST_F(OpenExperiment, RestoresTheExperimentShowsItInTheControlsAndDiffractsOnce) {
    const experiment::ExperimentDocument saved = Saved();
    // Without red points, equal documents would say nothing about whether the points come back.
    ASSERT_GT(saved.redPoints.size(), 0u);
    Elsewhere();
    int passes = 0;
    // Connected only after both helpers have run, so the passes they cause are not counted.
    sim.Lab().Engine().Passed().Connect([&passes] { ++passes; });

    ASSERT_EQ(sim.OpenExperiment(saved), std::nullopt);

    EXPECT_EQ(passes, 1);
    // This compares what the simulator holds; the checks below read the controls, which could
    // still show the values from Elsewhere().
    EXPECT_EQ(sim.CaptureExperiment(), saved);
    const experiment::CircleAngles& angles = saved.angles;
    // The slider holds whole degrees, so the saved angle is rounded to the nearest one first.
    EXPECT_EQ(goniometer.Slider(Circle::TwoTheta).Position(), std::lround(angles.twoTheta));
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), 41);
    EXPECT_EQ(goniometer.Slider(Circle::Phi).Position(), -77);
    EXPECT_EQ(goniometer.Controls(Circle::Omega).readout.Text(), "41.0");
    EXPECT_EQ(detector.distanceSlider.Position(), 60);
    EXPECT_EQ(source.wavelengthSlider.Position(), 12345);
    EXPECT_EQ(source.wavelengthField.Text(), "1.2345");
    // 1.2345 belongs to no anode, so the box must drop the Cu chosen in Elsewhere(); -1 means that
    // no item is selected.
    EXPECT_EQ(source.anodeBox.ItemIndex(), -1);
    EXPECT_TRUE(shutter.shutterSwitch.On());
    EXPECT_TRUE(shutter.keepShutterOpen.Checked());
    EXPECT_EQ(shutter.intensitySlider.Position(), 90);
    EXPECT_EQ(frameImage.frameSizeSlider.Position(), 4);
    EXPECT_EQ(detectorFrame.Size(), 400);
    EXPECT_EQ(centring.headY.Position(), -12);
    EXPECT_TRUE(options.onlyDetectedReflections.Checked());
    // Lengths are written with three decimals, angles and the resolution with two, so 7.1 reads
    // 7.100.
    EXPECT_EQ(cellDialog.aField.Text(), "7.100");
    EXPECT_EQ(cellDialog.gammaField.Text(), "105.00");
    EXPECT_EQ(cellDialog.resolutionField.Text(), "1.30");
    EXPECT_EQ(cellDialog.pointCountLabel.Text(), "# R.L. Points = " + std::to_string(lattice.Count()));
}

TEST_F(OpenExperiment, ADocumentThatCannotBeTheExperimentChangesNothing) {
    const experiment::ExperimentDocument saved = Saved();
    // A row below changes the last reflection through back(), which is undefined on an empty
    // container.
    ASSERT_GT(saved.dataSet.size(), 0u);
    const auto with = [&saved](auto change) {
        experiment::ExperimentDocument d = saved;
        change(d);
        return d;
    };
    // Each row spoils one thing in a copy of the saved document, so a missing refusal points at
    // one check. P 2 2 2 needs right angles, which 80, 95 and 105 are not. Angles of 60, 60 and
    // 120 put all three axes in one plane, because 60 + 60 = 120, and the cell has no volume.
    const struct {
        const char* what;
        experiment::ExperimentDocument document;
    } refused[] = {
        {"an unknown group", with([](auto& d) { d.definition.spaceGroup = "P 7"; })},
        {"a cell the group does not fit", with([](auto& d) { d.definition.spaceGroup = "P 2 2 2"; })},
        {"angles that form no cell", with([](auto& d) { d.definition.cell = {5, 5, 5, 60, 60, 120}; })},
        {"a structure that cannot be read", with([](auto& d) { d.definition.structureText = "data_x\n"; })},
        {"damaged draws", with([](auto& d) { d.latticeDraws = "1 2 3"; })},
        {"an unknown anode", with([](auto& d) { d.source.anode = "W"; })},
        {"a reflection beyond the limit", with([](auto& d) {
             // The spacing of (20 20 20) is at most 7.1 / 20 = 0.355, far below the limit of 1.3
             // the lattice was generated with.
             d.dataSet.back().hkl = {20, 20, 20};
         })},
        {"a red point without a lattice", with([](auto& d) { d.latticeGenerated = false; })},
    };
    int passes = 0;
    sim.Lab().Engine().Passed().Connect([&passes] { ++passes; });
    for (const auto& r : refused) {
        const std::optional<std::string> refusal = sim.OpenExperiment(r.document);
        EXPECT_TRUE(refusal.has_value()) << r.what;
        // Elsewhere() is not called in this test, so the simulator still holds the saved state.
        // Nothing resets it between rows: a change let through by one row fails the later ones
        // too.
        EXPECT_EQ(sim.CaptureExperiment(), saved) << r.what;
    }
    EXPECT_EQ(passes, 0);
    // The reason goes back to the caller as the return value, with no message box besides.
    EXPECT_TRUE(fakes.messages.shown.empty());
}

} // namespace
