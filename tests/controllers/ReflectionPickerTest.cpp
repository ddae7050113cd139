#include "support/SimulatorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// A simple camera for the picker: 20 pixels per scene unit, looking down −z from z = 100,
// slightly tilted so that points behind one another part.
controllers::ViewProjection TestProjection() {
    return {[](scene::Vec3d w) {
                return scene::Vec3d{500 + 20 * w.x + 3 * w.z, 400 - 20 * w.y + 2 * w.z, 100 - w.z};
            },
            2000};
}

class ReflectionPickerTest : public testsupport::SimulatorFixture {
protected:
    // A cubic cell of edge a (ångström), points out to dMin, shutter open.
    void GenerateCubicLatticeAndOpenTheShutter(double a, double dMin) {
        for (toolkit::NumericEditModel* length :
             {&cellDialog.aField, &cellDialog.bField, &cellDialog.cField}) {
            length->SetValue(a);
            length->Leave();
        }
        cellDialog.resolutionField.SetValue(dMin);
        cellDialog.updateButton.Click();
        shutter.shutterSwitch.Click();
        ASSERT_GT(lattice.Count(), 10u);
    }
    std::optional<std::size_t> IndexOf(std::int32_t h, std::int32_t k, std::int32_t l) const {
        for (std::size_t i = 0; i < lattice.Count(); ++i)
            if (const auto& p = lattice.Points()[i]; p.H == h && p.K == k && p.L == l) return i;
        return std::nullopt;
    }
    // Where the test camera shows point i, found through the sphere batch's own placement.
    scene::Vec3d Projected(std::size_t i) const {
        return TestProjection().toPixels(scene::Vec3d(in.latticeCube->Spheres()->WorldPosition(i)));
    }
    controllers::ReflectionPicker& picker = sim.Picker();
};

TEST_F(ReflectionPickerTest, DescribesAPointByItsIndicesSpacingBraggAngleAndRecord) {
    GenerateCubicLatticeAndOpenTheShutter(5, 1.2);
    const std::optional<std::size_t> h100 = IndexOf(1, 0, 0);
    ASSERT_TRUE(h100);
    const controllers::ReflectionInfo info = picker.DescribePoint(*h100);
    EXPECT_NEAR(info.dSpacing, 5.0, 1e-5);
    EXPECT_NEAR(info.braggTwoTheta, 2 * std::asin(0.7107 / 10) * 180 / std::numbers::pi, 1e-4);
    EXPECT_FALSE(info.structureFactor);
    EXPECT_EQ(info.recorded, sim.DataSet().Recorded(*h100));
    const std::string text = controllers::ReflectionPicker::Text(info);
    EXPECT_EQ(text.substr(0, text.find('\n')), "1 0 0");
    EXPECT_NE(text.find("d = 5.0000 Å"), std::string::npos) << text;
    EXPECT_NE(text.find("2θ = 8.15°"), std::string::npos) << text;
    EXPECT_EQ(text.find("|F|"), std::string::npos) << text;

    // A longer wavelength than twice the spacing cannot reach the reflection.
    source.wavelengthSlider.SetPosition(40000);
    const std::optional<std::size_t> fine = IndexOf(2, 2, 1); // d = 5/3 Å
    ASSERT_TRUE(fine);
    EXPECT_TRUE(std::isnan(picker.DescribePoint(*fine).braggTwoTheta));
}

TEST_F(ReflectionPickerTest, ShowsTheStructureFactorOfALatticeSizedByAStructure) {
    ASSERT_TRUE(cellDialog.LoadStructure(EWALD_EXAMPLES_DIR "/rock-salt.cif"));
    cellDialog.resolutionField.SetValue(1.2);
    cellDialog.updateButton.Click();
    const std::string text = controllers::ReflectionPicker::Text(picker.DescribePoint(*IndexOf(2, 0, 0)));
    EXPECT_NE(text.find("|F| = 83.0"), std::string::npos) << text;

    // Sized by the random draw again, the lattice has no |F| to show.
    cellDialog.unloadStructureButton.Click();
    cellDialog.updateButton.Click();
    EXPECT_FALSE(picker.DescribePoint(*IndexOf(2, 0, 0)).structureFactor);
}

TEST_F(ReflectionPickerTest, HoveringAPointInTheViewNamesIt) {
    GenerateCubicLatticeAndOpenTheShutter(5, 1.5);
    const controllers::ViewProjection view = TestProjection();
    const auto& spheres = *in.latticeCube->Spheres();
    int alone = 0;
    for (std::size_t i = 0; i + 1 < lattice.Count(); ++i) {
        const scene::Vec3d at = Projected(i);
        // Only points that no other point's picture reaches name themselves for certain.
        bool crowded = false;
        for (std::size_t j = 0; j + 1 < lattice.Count() && !crowded; ++j) {
            const scene::Vec3d other = Projected(j);
            const double reach = std::max(spheres.Radius(j) * 20.0, 4.0);
            crowded = j != i && std::hypot(other.x - at.x, other.y - at.y) <= reach;
        }
        if (crowded) continue;
        picker.HoverView(view, static_cast<int>(std::lrint(at.x)), static_cast<int>(std::lrint(at.y)));
        EXPECT_EQ(picker.viewReadout.Text(), controllers::ReflectionPicker::Text(picker.DescribePoint(i)))
            << i;
        ++alone;
    }
    EXPECT_GT(alone, 10);
    // Far from every point there is nothing to tell.
    picker.HoverView(view, -5000, -5000);
    EXPECT_FALSE(picker.viewReadout.Shown());
}

TEST_F(ReflectionPickerTest, AClickPinsTheReadoutUntilTheNextClick) {
    GenerateCubicLatticeAndOpenTheShutter(5, 1.5);
    const controllers::ViewProjection view = TestProjection();
    const scene::Vec3d at = Projected(0);
    const int x = static_cast<int>(std::lrint(at.x)), y = static_cast<int>(std::lrint(at.y));
    picker.ClickView(view, x, y);
    ASSERT_TRUE(picker.viewReadout.Shown());
    const std::string pinned = picker.viewReadout.Text();
    picker.HoverView(view, -5000, -5000);
    picker.viewReadout.Leave();
    EXPECT_TRUE(picker.viewReadout.Pinned());
    EXPECT_EQ(picker.viewReadout.Text(), pinned);
    EXPECT_EQ(picker.viewReadout.X(), x);
    picker.ClickView(view, -5000, -5000);
    EXPECT_FALSE(picker.viewReadout.Pinned());
    EXPECT_FALSE(picker.viewReadout.Shown());
    // A click on nothing pins nothing.
    picker.ClickView(view, -5000, -5000);
    EXPECT_FALSE(picker.viewReadout.Pinned());
}

TEST_F(ReflectionPickerTest, HoveringASpotOnTheFrameNamesTheReflectionThatMadeIt) {
    GenerateCubicLatticeAndOpenTheShutter(8, 0.9);
    std::vector<diffraction::BeamRecord> spots;
    for (const diffraction::BeamRecord& beam : sim.Engine().LastBeams())
        if (beam.spot) spots.push_back(beam);
    ASSERT_GT(spots.size(), 3u);
    int alone = 0;
    for (const diffraction::BeamRecord& beam : spots) {
        const bool crowded =
            std::any_of(spots.begin(), spots.end(), [&](const diffraction::BeamRecord& other) {
                return other.point != beam.point && std::hypot(other.col - beam.col, other.row - beam.row) <=
                                                        std::max(other.spotRadius, 3L);
            });
        if (crowded) continue;
        picker.HoverFrame(static_cast<int>(beam.col), static_cast<int>(beam.row));
        const crystal::LatticePoint& hkl = lattice.Points()[beam.point];
        const std::string expected =
            std::to_string(hkl.H) + " " + std::to_string(hkl.K) + " " + std::to_string(hkl.L) + "\n";
        EXPECT_EQ(picker.frameReadout.Text().substr(0, expected.size()), expected);
        EXPECT_NE(picker.frameReadout.Text().find("\nrecorded"), std::string::npos);
        ++alone;
    }
    EXPECT_GT(alone, 0);
    // Once the frame is erased its spots tell nothing more.
    frameImage.ClearFrame();
    picker.HoverFrame(static_cast<int>(spots[0].col), static_cast<int>(spots[0].row));
    EXPECT_FALSE(picker.frameReadout.Shown());
}

// "recorded" means in the data set: the points a sweep's start greyed stay recorded, and after
// "New Data Set" neither a point nor a spot still on the frame is.
TEST_F(ReflectionPickerTest, RecordedMeansInTheDataSet) {
    GenerateCubicLatticeAndOpenTheShutter(8, 0.9);
    sweep.omegaField.SetValue(60);
    sweep.frameCountField.SetValue(3);
    sweep.stepField.SetValue(1.0);
    sweep.goButton.Click();
    while (sweep.Sweeping())
        sweep.sweepTimer.Tick();
    int greyedButRecorded = 0;
    for (std::size_t i = 0; i + 1 < lattice.Count(); ++i) {
        EXPECT_EQ(picker.DescribePoint(i).recorded, sim.DataSet().Recorded(i)) << i;
        greyedButRecorded += sim.DataSet().Recorded(i) && !sim.Engine().Recorded(i);
    }
    EXPECT_GT(greyedButRecorded, 0);
    const auto spot = std::find_if(sim.Engine().LastBeams().begin(), sim.Engine().LastBeams().end(),
                                   [](const diffraction::BeamRecord& beam) { return beam.spot; });
    ASSERT_NE(spot, sim.Engine().LastBeams().end());
    const std::optional<diffraction::FrameSpot> shown =
        picker.SpotAt(static_cast<int>(spot->col), static_cast<int>(spot->row));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(picker.DescribeSpot(*shown).recorded);

    sim.DataSet().Begin();
    for (std::size_t i = 0; i + 1 < lattice.Count(); ++i)
        EXPECT_FALSE(picker.DescribePoint(i).recorded) << i;
    EXPECT_FALSE(picker.DescribeSpot(*shown).recorded);
    picker.HoverFrame(static_cast<int>(spot->col), static_cast<int>(spot->row));
    EXPECT_NE(picker.frameReadout.Text().find("\nnot recorded"), std::string::npos);
}

// Silicon: the d glide makes (2 0 0) absent, the atoms' positions cancel (2 2 2).
TEST_F(ReflectionPickerTest, AbsentAndExtinctReflectionsSayWhyTheyHaveNoIntensity) {
    ASSERT_TRUE(cellDialog.LoadStructure(EWALD_EXAMPLES_DIR "/silicon.cif"));
    cellDialog.resolutionField.SetValue(1.0);
    cellDialog.updateButton.Click();
    const auto textOf = [this](std::int32_t h, std::int32_t k, std::int32_t l) {
        const std::optional<std::size_t> i = IndexOf(h, k, l);
        return i ? controllers::ReflectionPicker::Text(picker.DescribePoint(*i)) : std::string("missing");
    };
    const std::string group = lattice.Definition().spaceGroup;
    ASSERT_NE(group.find("F d -3 m"), std::string::npos) << group;
    EXPECT_NE(textOf(2, 0, 0).find("\nsystematically absent in " + group + "\n"), std::string::npos);
    for (const std::string& text : {textOf(2, 2, 2), textOf(-2, 2, -2)}) {
        EXPECT_NE(text.find("\n|F| = 0: extinct by the atoms' positions\nnot recorded"), std::string::npos)
            << text;
        EXPECT_EQ(text.find("absent"), std::string::npos) << text;
    }
    EXPECT_NE(textOf(2, 2, 0).find("\n|F| = "), std::string::npos);
    EXPECT_EQ(textOf(2, 2, 0).find("extinct"), std::string::npos);
}

// The reciprocal cell the dialog shows is rounded to 4 decimals, 0.3 % off for a 59.7 Å edge:
// it places the points, but spacings come from the cell as entered.
TEST_F(ReflectionPickerTest, SpacingsComeFromTheCellAsEntered) {
    GenerateCubicLatticeAndOpenTheShutter(59.7, 8);
    ASSERT_EQ(cellDialog.aStarField.Text(), "0.0168");
    const struct {
        std::int32_t h, k, l;
        double d;
    } cases[] = {{1, 0, 0, 59.7}, {0, -3, 0, 19.9}, {2, 2, 1, 19.9}, {0, 5, 4, 59.7 / std::sqrt(41.0)}};
    for (const auto& c : cases) {
        const std::optional<std::size_t> i = IndexOf(c.h, c.k, c.l);
        ASSERT_TRUE(i) << c.h << c.k << c.l;
        EXPECT_NEAR(picker.DescribePoint(*i).dSpacing, c.d, 1e-9 * c.d) << c.h << c.k << c.l;
        // The point itself stays where the rounded cell puts it.
        const scene::Vec3f at = in.latticeCube->Spheres()->Position(*i);
        EXPECT_NEAR(Length(scene::Vec3d(at)), 4 * 0.0168 * 59.7 / c.d, 1e-5) << c.h << c.k << c.l;
    }
    // The shells run from the lowest-angle reflection's spacing as entered.
    EXPECT_NEAR(sim.Completeness().Tally().Shells().front().dMax, 59.7, 1e-9);
    ASSERT_FALSE(detectorFrame.Spots().empty());
    for (const diffraction::FrameSpot& spot : detectorFrame.Spots()) {
        const crystal::LatticePoint& p = spot.Hkl;
        const double d = 59.7 / std::sqrt(double(p.H * p.H + p.K * p.K + p.L * p.L));
        EXPECT_NEAR(picker.DescribeSpot(spot).dSpacing, d, 1e-9 * d);
    }
}

// A click on a point or a spot puts its indices in the Drive dialog; a click on nothing leaves them.
TEST_F(ReflectionPickerTest, AClickFillsTheDriveDialogsIndices) {
    GenerateCubicLatticeAndOpenTheShutter(8, 0.9);
    controllers::ReflectionDrive& drive = sim.Drive();
    const auto fields = [&drive] {
        return drive.hField.Text() + " " + drive.kField.Text() + " " + drive.lField.Text();
    };
    const scene::Vec3d at = Projected(0);
    picker.ClickView(TestProjection(), static_cast<int>(std::lrint(at.x)),
                     static_cast<int>(std::lrint(at.y)));
    ASSERT_TRUE(picker.viewReadout.Pinned());
    const std::string shown = picker.viewReadout.Text();
    const std::string indices = shown.substr(0, shown.find('\n'));
    EXPECT_EQ(fields(), indices);
    picker.ClickView(TestProjection(), -5000, -5000);
    EXPECT_EQ(fields(), indices);

    const auto& beams = sim.Engine().LastBeams();
    const auto spot = std::find_if(beams.begin(), beams.end(), [&](const diffraction::BeamRecord& b) {
        const crystal::LatticePoint& p = lattice.Points()[b.point];
        return b.spot &&
               std::to_string(p.H) + " " + std::to_string(p.K) + " " + std::to_string(p.L) != indices;
    });
    ASSERT_NE(spot, beams.end());
    picker.ClickFrame(static_cast<int>(spot->col), static_cast<int>(spot->row));
    const std::string spotText = picker.frameReadout.Text();
    EXPECT_EQ(fields(), spotText.substr(0, spotText.find('\n')));
    EXPECT_NE(fields(), indices);
}

// "Hide Crystal" makes a mystery: the read-outs name no indices and no space group, a
// click leaves the Drive dialog's indices alone, and unticking shows them again.
TEST_F(ReflectionPickerTest, AHiddenCrystalsReflectionsAreNamedByNothingButTheirSpacing) {
    ASSERT_TRUE(cellDialog.LoadStructure(EWALD_EXAMPLES_DIR "/silicon.cif"));
    cellDialog.resolutionField.SetValue(1.0);
    cellDialog.updateButton.Click();
    shutter.shutterSwitch.Click();
    controllers::ReflectionDrive& drive = sim.Drive();
    const auto fields = [&drive] {
        return drive.hField.Text() + " " + drive.kField.Text() + " " + drive.lField.Text();
    };
    const std::string before = fields();
    const std::size_t absent = *IndexOf(2, 0, 0), present = *IndexOf(2, 2, 0);

    cellDialog.hideCrystal.Click();
    EXPECT_TRUE(sim.Model().Definition().hidden);
    for (const std::size_t i : {absent, present}) {
        const std::string text = controllers::ReflectionPicker::Text(picker.DescribePoint(i));
        EXPECT_EQ(text.substr(0, text.find('\n')), "h k l hidden") << text;
        EXPECT_EQ(text.find("F d"), std::string::npos) << text;
        EXPECT_NE(text.find("d = "), std::string::npos) << text;
    }
    EXPECT_NE(controllers::ReflectionPicker::Text(picker.DescribePoint(absent)).find("systematically absent"),
              std::string::npos);
    // Only recorded points are drawn, so only they can be pointed at.
    ASSERT_FALSE(sim.DataSet().Recorded(present));
    const scene::Vec3d unseen = Projected(present);
    EXPECT_NE(picker.PointAt(TestProjection(), unseen.x, unseen.y), present);
    ASSERT_FALSE(sim.DataSet().Points().empty());
    const scene::Vec3d at = Projected(sim.DataSet().Points().front());
    picker.ClickView(TestProjection(), static_cast<int>(std::lrint(at.x)),
                     static_cast<int>(std::lrint(at.y)));
    ASSERT_TRUE(picker.viewReadout.Pinned());
    EXPECT_EQ(picker.viewReadout.Text().substr(0, 12), "h k l hidden");
    EXPECT_EQ(fields(), before);

    // Hidden from the model's side, the check box follows; unticked, everything shows again.
    sim.SetCrystalHidden(false);
    EXPECT_FALSE(cellDialog.hideCrystal.Checked());
    const std::string shown = controllers::ReflectionPicker::Text(picker.DescribePoint(present));
    EXPECT_EQ(shown.substr(0, shown.find('\n')), "2 2 0");
    sim.SetCrystalHidden(true);
    EXPECT_TRUE(cellDialog.hideCrystal.Checked());
}

} // namespace
