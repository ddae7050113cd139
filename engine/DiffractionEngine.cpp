/*
 * Runs diffraction passes over the scene and shows their results as beam lines, coloured lattice
 * points and spots on the frame. A pass takes one set of settings, turns it and the scene's nodes
 * into a PassGeometry, has TraceBeams fill beams_, and draws from that list. The last lattice
 * point is the origin, which is kept out of tracing and stays blue. Which points have been
 * recorded is kept in the colours of their spheres, so the palette and those colours have to
 * change together.
 */
#include "engine/DiffractionEngine.h"

#include "crystmath/DegreeTrig.h"
#include "scene/Rgb.h"
#include "scene/SceneBatches.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {
double DetectedBeamLengthAt(double detectorDistance) {
    const double x = detectorDistance - scene::detector::FaceSetback;
    return std::sqrt(x * x + scene::detector::FaceRadius * scene::detector::FaceRadius);
}

// The instrument, lattice and frame are held by reference and must outlive the engine.
DiffractionEngine::DiffractionEngine(scene::Instrument& instrument, const ReciprocalLattice& lattice,
                                     DetectorFrame& frame, std::function<PassSettings()> settings)
    : in_(instrument), lattice_(lattice), frame_(frame), settings_(std::move(settings)) {}

PassGeometry DiffractionEngine::CurrentGeometry() const {
    return Geometry(settings_());
}

PassGeometry DiffractionEngine::Geometry(const PassSettings& settings) const {
    using crystmath::ArcTanDeg;
    namespace detector = scene::detector;
    PassGeometry g;
    g.latticeToWorld = in_.latticeCube->LocalToWorld();
    // Beam ends are computed in the local frame of reflectionCube, where DrawBeamLines starts
    // every line at the origin.
    g.worldToBeams = in_.reflectionCube->LocalToWorld().Inverse();
    g.sphereCentre = scene::Vec3d(in_.ewaldSphere->WorldPosition());
    g.sphereRadius = in_.ewaldSphere->Shape().Radius;
    g.ewaldScale = settings.ewaldScale;
    g.detectorWindow = ToVec3(in_.berylliumWindow->WorldPosition());
    // This angle decides only how long a beam is drawn; whether it counts as on the frame depends
    // on frameHalfAngle below.
    g.detectorHalfAngle =
        ArcTanDeg(detector::FaceRadius, detector::FaceDistanceAtRest - in_.detector->Position().x);
    g.detectorDistance = settings.detectorDistance;
    g.frameHalfAngle = ArcTanDeg(detector::FrameHalfEdge, settings.detectorDistance);
    g.frameSize = frame_.Size();
    g.twoTheta = in_.twoTheta->TurnAngle();
    g.strength = settings.strength;
    g.detectedBeamLength = settings.detectedBeamLength;
    g.onlyDetected = settings.onlyDetected;
    return g;
}

PassGeometry DiffractionEngine::GeometryAt(const CircleAngles& angles) const {
    PassGeometry g = CurrentGeometry();
    // Turns are relative to the present angles: with omega at 30° and 45° asked for, its node gets
    // 15°.
    const scene::NodeTurn turns[] = {{in_.twoTheta, angles.twoTheta - in_.twoTheta->TurnAngle()},
                                     {in_.omega, angles.omega - in_.omega->TurnAngle()},
                                     {in_.phi, angles.phi - in_.phi->TurnAngle()}};
    // The lattice keeps the crystal's orientation: it turns as the crystal would, about its own origin.
    const scene::Frame turn = in_.crystal->LocalToWorld(turns).Compose(in_.crystal->LocalToWorld().Inverse());
    // Only the axes are turned; the lattice's origin stays where it is.
    for (scene::Vec3d& axis : g.latticeToWorld.axis)
        axis = turn.ApplyDirection(axis);
    // The window moves with the detector arm, so it is placed again with the same turns; otherwise
    // beam lengths would be judged against the arm's present position.
    g.detectorWindow = ToVec3(in_.berylliumWindow->LocalToWorld(turns).origin.ToFloat());
    g.twoTheta = scene::WrapDegrees(static_cast<float>(angles.twoTheta));
    return g;
}

void DiffractionEngine::UpdateReflections() {
    // Views redraw on their own from the scene's change notice; the pass never waits for a repaint.
    const PassSettings settings = settings_();
    bool frameChanged = false;
    FrameCanvas& canvas = frame_.Canvas();
    if (!settings.keepShutterOpen) {
        frame_.Erase();
        frameChanged = true;
    }
    canvas.UseWhitePen();
    // Lines and beams_ are emptied together, since LastBeams promises the same beams in the same
    // order as the lines.
    in_.reflectionCube->ClearChildren();
    beams_.clear();

    scene::SphereBatch& spheres = *in_.latticeCube->Spheres();
    // The lattice and its spheres may differ in number; the smaller count keeps indices valid in
    // both.
    const std::size_t count = std::min(lattice_.Count(), spheres.Size());
    if (count > 0) {
        const std::size_t origin = count - 1;
        spheres.SetDiffuse(origin, scene::ToColor4f(scene::colours::Blue));
        if (lattice_.Generated() && settings.shutterOpen) {
            // Leaving out the last element drops the origin without shifting the others, so
            // beam.Point indexes the spheres and the lattice points alike.
            const auto positions = std::span(spheres.Positions()).first(origin);
            const auto radii = std::span(spheres.Radii()).first(origin);
            // Building the grid is worth avoiding while the spheres stay put. gridRevision_ starts
            // empty and equals no revision, so the first traced pass builds it.
            if (gridRevision_ != spheres.GeometryRevision() || grid_.Size() != origin) {
                grid_ = LatticeGrid(positions, radii);
                gridRevision_ = spheres.GeometryRevision();
            }
            // The geometry comes from the settings already read; CurrentGeometry would query the
            // controls again and could mix two states in one pass.
            TraceBeams(Geometry(settings), positions, radii, beams_, &grid_);
            // Absent and extinct reflections have no intensity: no beam, no spot.
            const std::vector<LatticePoint>& points = lattice_.Points();
            // Erasing before anything is drawn keeps spots, point colours, lines and LastBeams in
            // agreement.
            std::erase_if(beams_,
                          [&points](const BeamRecord& beam) { return NeverDiffracts(points[beam.Point]); });
            const scene::Color4f recorded = scene::ToColor4f(palette_.recorded);
            for (const BeamRecord& beam : beams_) {
                // OnFrame and Spot can differ: on a 600-pixel frame a column of 599.7 rounds to
                // 600, so the beam colours its point but leaves no spot.
                if (beam.Spot) {
                    frame_.DrawSpot({static_cast<int>(beam.Col), static_cast<int>(beam.Row),
                                     static_cast<int>(beam.SpotRadius), points[beam.Point],
                                     1.0 / lattice_.ReciprocalLength(points[beam.Point]),
                                     lattice_.Intensity(beam.Point)});
                    frameChanged = true;
                }
                if (beam.OnFrame) spheres.SetDiffuse(beam.Point, recorded);
            }
            DrawBeamLines();
        }
    }
    // One refresh for the whole pass, so the window never shows a stale or half-drawn frame.
    if (frameChanged) frame_.Show();
    // Emitted last, so listeners find the beams, colours and frame of this pass complete.
    passed_.Emit();
}

void DiffractionEngine::DrawBeamLines() {
    const scene::Color4f onFrame = scene::ToColor4f(palette_.onFrame);
    const scene::Color4f missed = scene::ToColor4f(palette_.missed);
    // Lines are added to those already there, so callers clear the children of reflectionCube
    // first.
    scene::LineBatch& lines = *in_.reflectionCube->Lines();
    for (const BeamRecord& beam : beams_)
        lines.Add({{0, 0, 0}, beam.End, beam.OnFrame ? onFrame : missed, beam.Width});
}

void DiffractionEngine::SetPalette(const BeamPalette& palette) {
    scene::SphereBatch& spheres = *in_.latticeCube->Spheres();
    const std::size_t count = std::min(lattice_.Count(), spheres.Size());
    const scene::Color4f recorded = scene::ToColor4f(palette.recorded);
    // The origin is never recorded, whatever its colour.
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (Recorded(i)) spheres.SetDiffuse(i, recorded);
    // Recorded compares with palette_.recorded, so the old palette must stay in place until the
    // loop above has recoloured every recorded point.
    palette_ = palette;
    in_.reflectionCube->ClearChildren();
    DrawBeamLines();
}

bool DiffractionEngine::Recorded(std::size_t point) const {
    const scene::SphereBatch& spheres = *in_.latticeCube->Spheres();
    const std::size_t count = std::min(lattice_.Count(), spheres.Size());
    // Writing point + 1 < count excludes the origin and also holds for a count of 0, where count −
    // 1 would wrap round. The colour test relies on the recorded colour differing from the points'
    // resting colours.
    return point + 1 < count && spheres.Diffuse(point) == scene::ToColor4f(palette_.recorded);
}

void DiffractionEngine::AlignLatticeToCrystal() {
    const scene::Vec3f up = in_.crystal->WorldUp();
    const scene::Vec3f direction = in_.crystal->WorldDirection();
    // The crystal's directions are in world terms, while the lattice container sits inside the
    // instrument, so they are first converted to the instrument root's frame.
    in_.latticeCube->SetUp(in_.instrumentRoot->WorldToLocal(up, 0));
    in_.latticeCube->SetDirection(in_.instrumentRoot->WorldToLocal(direction, 0));
}

void DiffractionEngine::ResetReflectionColors() {
    in_.reflectionCube->ClearChildren();
    beams_.clear();
    scene::SphereBatch& spheres = *in_.latticeCube->Spheres();
    const std::size_t count = std::min(lattice_.Count(), spheres.Size());
    const scene::Color4f blue = scene::ToColor4f(scene::colours::Blue);
    const auto& points = lattice_.Points();
    // Restoring the resting colours is also what makes Recorded forget earlier passes; the frame's
    // spots are left alone.
    for (std::size_t i = 0; i < count; ++i)
        spheres.SetDiffuse(i, i + 1 == count ? blue : scene::ToColor4f(RestingColour(points[i])));
}

} // namespace engine
