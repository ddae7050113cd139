/*
 * Follows the rings drawn over the detector frame: when their box can be used, when they are
 * redrawn and whether they move with the geometry. Refreshes are counted through the signal, and
 * the position of a ring is read from the first point of its first arc.
 */
#include "support/SimulatorFixture.h"

#include <gtest/gtest.h>

namespace {

class FrameRingsTest : public testsupport::SimulatorFixture {
protected:
    controllers::FrameRings& rings = sim.Rings();
    int refreshes = 0;
    // Connected on request, so refreshes before the call are not counted; immediate and deferred
    // ones count alike.
    void CountRefreshes() {
        rings.Refreshed().Connect([this](bool) { ++refreshes; });
    }
};

TEST_F(FrameRingsTest, TheRingsBoxIsAFrameControl) {
    EXPECT_FALSE(rings.showRings.Enabled());
    frameImage.showFrames.SetChecked(true);
    EXPECT_TRUE(rings.showRings.Enabled());
    frameImage.showFrames.SetChecked(false);
    EXPECT_FALSE(rings.showRings.Enabled());
}

TEST_F(FrameRingsTest, ShownRingsAreRedrawnAfterEveryPassAndFollowTheGeometry) {
    CountRefreshes();
    goniometer.Slider(Circle::TwoTheta).SetPosition(10);
    EXPECT_EQ(refreshes, 0); // hidden rings need no drawing
    // The frames are still hidden and the box disabled, but setting the model directly works all
    // the same and draws once.
    rings.showRings.SetChecked(true);
    const int shown = refreshes;
    EXPECT_EQ(shown, 1);

    const auto firstRing = [this] { return rings.Rings().at(0).Arcs.at(0).front(); };
    const diffraction::FramePoint atTen = firstRing();
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"2θ", [this] { goniometer.Slider(Circle::TwoTheta).SetPosition(30); }},
        {"distance", [this] { detector.distanceSlider.SetPosition(detector.distanceSlider.Position() + 5); }},
        {"wavelength", [this] { source.wavelengthSlider.SetPosition(15418); }},
        {"frame size", [this] { frameImage.frameSizeSlider.SetPosition(4); }}};
    // The changes pile up and are not undone, so each is compared with the state the one before it
    // left, starting from 2θ at 10.
    diffraction::FramePoint before = atTen;
    for (const auto& c : changes) {
        const int previous = refreshes;
        c.change();
        // Only an increase is asked for, which leaves open how many passes a control may run.
        EXPECT_GT(refreshes, previous) << c.what;
        const diffraction::FramePoint now = firstRing();
        EXPECT_TRUE(now.Col != before.Col || now.Row != before.Row) << c.what;
        before = now;
    }
}

} // namespace
