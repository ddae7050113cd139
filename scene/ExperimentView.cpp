/*
 * Carries the state of the model, the lattice and the engine into the scene whenever one of them
 * signals a change. Model changes move only the nodes that depend on the changed parts, a replaced
 * lattice refills the sphere batch, and a pass or a reset recolours spheres and clears the old
 * beams. Sphere index and lattice point index are the same number throughout, which is why loops
 * over both stop at the smaller count. Visibility is decided in PointHidden alone, so flags it
 * depends on must be up to date before it is asked.
 */
#include "scene/ExperimentView.h"

#include "experiment/InstrumentKinematics.h"
#include "scene/SceneBatches.h"

#include <algorithm>

namespace scene {
namespace {
const Color4f LampOn{1, 0, 0, 1};
const Color4f LampOff{0.5f, 0.5f, 0.5f, 1};
} // namespace

ExperimentView::ExperimentView(Instrument& instrument, experiment::ExperimentModel& model,
                               crystal::ReciprocalLattice& lattice, diffraction::DiffractionEngine& engine)
    : in_(instrument), model_(model), lattice_(lattice), engine_(engine) {
    // The handlers capture `this`, so the view must outlive the signals' use of them. The closing
    // call with every bit set brings the scene into step with the model at once; it does not fill
    // the lattice, which waits for a signal.
    model.Changed().Connect([this](unsigned parts) { OnModelChanged(parts); });
    lattice.Replaced().Connect([this] { FillLattice(); });
    engine.Passed().Connect([this] { ShowPass(); });
    engine.Reset().Connect([this] { ShowReset(); });
    OnModelChanged(~0u);
}

// `parts` is a bit mask, and one call may carry several changes, so each block tests its own bits
// and none excludes another.
void ExperimentView::OnModelChanged(unsigned parts) {
    namespace changed = experiment::changed;
    if (parts & changed::Circles) {
        in_.twoTheta->SetAttitude(experiment::CircleAttitude(model_.Angle(experiment::Circle::TwoTheta)));
        in_.omega->SetAttitude(experiment::CircleAttitude(model_.Angle(experiment::Circle::Omega)));
        in_.phi->SetAttitude(experiment::CircleAttitude(model_.Angle(experiment::Circle::Phi)));
    }
    if (parts & changed::Crystal) {
        in_.brassRod->SetPosition(experiment::RodPosition(model_.Crystal()));
        in_.crystal->SetAttitude(model_.Crystal().attitude);
    }
    if (parts & (changed::Source | changed::Display)) {
        const float s = model_.Display().ewaldScale;
        in_.ewaldSphere->EditShape().Radius = experiment::EwaldRadius(model_.Source().wavelength);
        in_.ewaldSphere->SetScale({s, s, s});
    }
    // The lattice's place depends on the circle angles, the crystal's attitude, the wavelength and
    // the display scale, so any of the four moves it. It is placed once even when several changed
    // together.
    if (parts & (changed::Circles | changed::Crystal | changed::Source | changed::Display)) PlaceLattice();
    if (parts & changed::Detector) {
        in_.detector->SetPositionX(
            experiment::DetectorSlide(experiment::detector::SceneUnits(model_.Detector().distanceMm)));
        in_.detector->SetVisible(model_.Detector().shown);
    }
    // Only the hidden flag of the definition changes what is drawn; a new cell comes with a new lattice.
    if ((parts & changed::Definition) && model_.Definition().hidden != crystalHidden_) {
        // Remembering the flag last applied spares a walk over all the spheres when some other
        // part of the definition changes. PointHidden reads the model itself, not this copy.
        crystalHidden_ = model_.Definition().hidden;
        ApplyHidden();
    }
    if (parts & changed::Shutter) {
        in_.beam->SetVisible(model_.Shutter().open);
        in_.shutterLamp->EditMaterial().Front.Diffuse = model_.Shutter().open ? LampOn : LampOff;
    }
}

// The cube takes the same display scale as the Ewald sphere, and its origin is computed with that
// scale too, so lattice and sphere stay in proportion when the scale changes.
void ExperimentView::PlaceLattice() {
    const float s = model_.Display().ewaldScale;
    SceneNode& cube = *in_.latticeCube;
    cube.SetPosition(experiment::LatticeOrigin(model_.Source().wavelength, s));
    cube.SetAttitude(experiment::CrystalAttitudeInInstrument(model_.Angles(), model_.Crystal()));
    cube.SetScale({s, s, s});
}

void ExperimentView::FillLattice() {
    in_.reflectionCube->ClearChildren();
    const auto& points = lattice_.Points();
    // Few colours among many points: each is converted once.
    foundation::Rgb lastRgb = foundation::colours::Grey;
    // `last` must always be the conversion of `lastRgb`; starting both at grey means that leading
    // grey points need no conversion. A run of equal colours costs one conversion, whatever its
    // length.
    Color4f last = ToColor4f(lastRgb);
    const auto colourOf = [&](std::size_t i) {
        const foundation::Rgb rgb = RestingColour(points[i]);
        if (!(rgb == lastRgb)) {
            lastRgb = rgb;
            last = ToColor4f(rgb);
        }
        return last;
    };
    const auto hiddenOf = [&](std::size_t i) { return PointHidden(i); };
    // The lattice keeps the centres and radii; the batch reads them in place and
    // replaces its colours and flags, keeping their storage.
    in_.latticeCube->Spheres()->Show(lattice_.Positions(), lattice_.Radii(), colourOf, hiddenOf);
}

void ExperimentView::ShowPass() {
    SphereBatch& spheres = *in_.latticeCube->Spheres();
    // A differing count shows that the batch was not filled from the present lattice; without the
    // refill, the beams' point numbers could fall outside it.
    if (spheres.Size() != lattice_.Count()) FillLattice();
    in_.reflectionCube->ClearChildren();
    // The test for an empty batch keeps Size() - 1 from wrapping round to a huge index. Blue is
    // set before the beams are handled, so a beam recorded for this last point in the same pass
    // overrides it.
    if (spheres.Size() > 0) spheres.SetDiffuse(spheres.Size() - 1, ToColor4f(foundation::colours::Blue));
    const Color4f recorded = ToColor4f(palette_.recorded);
    for (const diffraction::BeamRecord& beam : engine_.LastBeams())
        if (beam.onFrame) {
            spheres.SetDiffuse(beam.point, recorded);
            // Recording can reveal a point that was hidden while the crystal is a mystery, so its
            // flag is worked out again. The engine must have marked the point as recorded by the
            // time it signals the pass.
            spheres.SetHidden(beam.point, PointHidden(beam.point));
        }
    DrawBeamLines();
}

void ExperimentView::ShowReset() {
    in_.reflectionCube->ClearChildren();
    SphereBatch& spheres = *in_.latticeCube->Spheres();
    const auto& points = lattice_.Points();
    // The batch may hold fewer spheres than the lattice has points, for instance before it is
    // first filled; the smaller count keeps both indices in range.
    const std::size_t count = std::min(points.size(), spheres.Size());
    const Color4f recorded = ToColor4f(palette_.recorded);
    for (std::size_t i = 0; i < count; ++i)
        spheres.SetDiffuse(i, engine_.Recorded(i) ? recorded : ToColor4f(RestingColour(points[i])));
    ApplyHidden();
}

// Adds one line per beam of the last pass, from the cube's own origin to the beam's end. It
// removes nothing, so callers clear the cube first or the old beams would stay.
void ExperimentView::DrawBeamLines() {
    const Color4f onFrame = ToColor4f(palette_.onFrame);
    const Color4f missed = ToColor4f(palette_.missed);
    LineBatch& lines = *in_.reflectionCube->Lines();
    for (const diffraction::BeamRecord& beam : engine_.LastBeams())
        lines.Add({{0, 0, 0}, beam.end, beam.onFrame ? onFrame : missed, beam.width});
}

void ExperimentView::SetPalette(const BeamPalette& palette) {
    // The palette is stored first because DrawBeamLines reads it. Unrecorded spheres are left
    // alone, since resting colours do not come from the palette.
    palette_ = palette;
    SphereBatch& spheres = *in_.latticeCube->Spheres();
    const Color4f recorded = ToColor4f(palette.recorded);
    for (std::size_t i = 0; i < spheres.Size(); ++i)
        if (engine_.Recorded(i)) spheres.SetDiffuse(i, recorded);
    in_.reflectionCube->ClearChildren();
    DrawBeamLines();
}

void ExperimentView::ShowAbsent(bool shown) {
    // Must be set before ApplyHidden, which reads it through PointHidden. A point shown again may
    // still stay hidden because the crystal is a mystery.
    absentShown_ = shown;
    ApplyHidden();
}

void ExperimentView::ApplyHidden() {
    SphereBatch& spheres = *in_.latticeCube->Spheres();
    const std::size_t count = std::min(lattice_.Count(), spheres.Size());
    for (std::size_t i = 0; i < count; ++i)
        spheres.SetHidden(i, PointHidden(i));
}

} // namespace scene
