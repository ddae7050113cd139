#include "core/DiffractionEngine.h"

#include "crystmath/DegreeTrig.h"
#include "scene/SceneBatches.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace core {
namespace {

using crystmath::TVec3;
using scene::Vec3d;
using scene::Vec3f;

// The detector face: its outer radius, and how far it lies in front of the
// detector distance D (scene units). The Detector node sits at x_D = 5 − D, so
// the face lies FaceDistanceAtRest − x_D from the crystal.
constexpr double DetectorFaceRadius = 5.75;
constexpr double DetectorFaceSetback = 0.5;
constexpr double FaceDistanceAtRest = 4.5;
// The square frame on the face, centred on the arm: half its edge (scene units).
constexpr double FrameHalfEdge = 3.125;
// A beam that misses the detector runs this far, well past the instrument (scene units).
constexpr double MissedBeamLength = 40.0;
// Spot radii are given for a frame of this edge (pixels) and scale with it.
constexpr double ReferenceFrameSize = 600.0;

TVec3 ToTVec3(Vec3f v) {
    return {v.x, v.y, v.z};
}

// To single precision, then to the nearest integer, halves to even.
long RoundSingle(double x) {
    return std::lrint(static_cast<float>(x));
}

} // namespace

double DetectedBeamLengthAt(double detectorDistance) {
    const double x = detectorDistance - DetectorFaceSetback;
    return std::sqrt(x * x + DetectorFaceRadius * DetectorFaceRadius);
}

DiffractionEngine::DiffractionEngine(TSimulationState& state, scene::Instrument& instrument,
                                     MainControls& controls)
    : state_(state), in_(instrument), controls_(controls) {
    controls_.sb_DiffStrength.OnChange([this] { UpdateReflections(); });
}

void DiffractionEngine::UpdateReflections() {
    // Views redraw on their own from the scene's change notice; the pass never waits for a repaint.
    bool frameChanged = false;
    if (!controls_.cb_ShutterOpen.Checked()) {
        state_.FrameBitmap.EraseSquare(state_.FrameSize, state_.FrameColor);
        frameChanged = true;
    }
    state_.FrameBitmap.UseWhitePen();
    const double strength = controls_.sb_DiffStrength.Position();
    const double twoTheta = in_.TwoTheta->TurnAngle();
    in_.ReflectionCube->ClearChildren();
    beams_.clear();

    scene::SphereBatch& spheres = *in_.LatticeCube->Spheres();
    const std::size_t count = std::min(state_.LatticePoints.size(), spheres.Size());
    if (count > 0) {
        const std::size_t origin = count - 1;
        spheres.SetDiffuse(origin, scene::ColorFromValue(scene::clBlue));
        if (state_.LatticeGenerated && controls_.ShutterSwitch.On())
            frameChanged |= TraceBeams(origin, strength, twoTheta);
    }
    // One refresh for the whole pass, so the window never shows a stale or half-drawn frame.
    if (frameChanged) controls_.Form2.CopyBitmap();
}

bool DiffractionEngine::TraceBeams(std::size_t count, double strength, double twoTheta) {
    using crystmath::ArcSinDeg;
    using crystmath::ArcTanDeg;
    using crystmath::TanDeg;

    scene::SphereBatch& spheres = *in_.LatticeCube->Spheres();
    scene::LineBatch& beams = *in_.ReflectionCube->Lines();
    FrameCanvas& frame = state_.FrameBitmap;
    const scene::Color4f red = scene::ColorFromValue(scene::clRed);
    const scene::Color4f green = scene::ColorFromValue(scene::clGreen);

    // Everything that is the same for every point of the pass, taken from the scene once.
    const scene::Frame latticeToWorld = in_.LatticeCube->LocalToWorld();
    const scene::Frame worldToBeams = in_.ReflectionCube->LocalToWorld().Inverse();
    const Vec3d sphereCentre(in_.Ewald_Sphere->WorldPosition());
    const double R = in_.Ewald_Sphere->Shape().Radius;
    const double s = state_.EwaldScale;
    const double D = state_.DetectorDistance;
    const double frameSize = state_.FrameSize;
    state_.DetectorHalfAngle = ArcTanDeg(DetectorFaceRadius, FaceDistanceAtRest - in_.Detector->Position().x);
    state_.DetectorWindowPosition = ToTVec3(in_.Be_Window->WorldPosition());
    state_.FrameHalfAngle = ArcTanDeg(FrameHalfEdge, D);
    const double h = state_.FrameHalfAngle;

    const std::vector<Vec3f>& positions = spheres.Positions();
    const std::vector<float>& radii = spheres.Radii();
    bool drewSpot = false;
    for (std::size_t i = 0; i < count; ++i) {
        // Shell test: the point's sphere straddles the Ewald sphere (world distances).
        const double r = radii[i];
        const double inner = (R - r) * s, outer = (R + r) * s;
        const Vec3f p = latticeToWorld.ApplyPoint(Vec3d(positions[i])).ToFloat();
        const double d = Length(Vec3d(p) - sphereCentre);
        if (!(inner < d && d < outer)) continue;

        // 1 with the point's centre on the sphere, falling linearly to 0 at either bound.
        const double w = 1.0 - std::fabs(0.5 - (outer - d) / (2.0 * r * s)) / 0.5;
        const double spotFactor = r * strength * w;
        const double lineFactor = r * spotFactor;

        const TVec3 v = crystmath::VecNormalize(ToTVec3(worldToBeams.ApplyPoint(Vec3d(p)).ToFloat()));
        const double el = ArcSinDeg(v.y);
        double az = ArcSinDeg(v.z);
        // Backward beams are folded into −180 … −90 and 90 … 180.
        if (v.x > 0 && v.z < 0)
            az = -180.0 - az;
        else if (v.x > 0 && v.z > 0)
            az = 180.0 - az;
        state_.BeamElevation = el;
        state_.BeamAzimuth = az;
        state_.ReflectionPosition = ToTVec3(p);
        state_.BeamDetectorAngle = crystmath::VertexAngle(
            state_.DetectorWindowPosition, state_.DiffractionCentre, state_.ReflectionPosition);
        const double length = state_.BeamDetectorAngle < state_.DetectorHalfAngle ? state_.DetectedBeamLength
                                                                                  : MissedBeamLength;

        BeamRecord record;
        record.OnFrame = twoTheta - h < az && az < twoTheta + h && std::fabs(el) < h;
        if (record.OnFrame) {
            // Columns run against the horizontal angle, rows against the elevation; row 0 is the top.
            record.Row = RoundSingle((FrameHalfEdge - TanDeg(el) * D) / (2 * FrameHalfEdge) * frameSize);
            record.Col = RoundSingle((FrameHalfEdge - TanDeg(az - twoTheta) * D) / (2 * FrameHalfEdge) * frameSize);
            // A disc of twice the bitmap's edge covers all of it from any centre inside it.
            record.SpotRadius =
                std::clamp(RoundSingle(spotFactor * frameSize / ReferenceFrameSize), 0L, 2L * FrameCanvas::Edge);
            record.Spot = 0 < record.Col && record.Col < frameSize && 0 < record.Row && record.Row < frameSize;
            if (record.Spot) {
                frame.DrawSpot(static_cast<int>(record.Col), static_cast<int>(record.Row),
                               static_cast<int>(record.SpotRadius));
                drewSpot = true;
            }
            spheres.SetDiffuse(i, red);
        } else if (state_.OnlyDetectedReflections) {
            continue;
        }
        const Vec3f end{static_cast<float>(v.x * length), static_cast<float>(v.y * length),
                        static_cast<float>(v.z * length)};
        record.Point = i;
        record.Weight = w;
        record.Elevation = el;
        record.Azimuth = az;
        record.Length = length;
        record.Width = static_cast<float>(10.0 * lineFactor);
        beams.Add({{0, 0, 0}, end, record.OnFrame ? green : red, record.Width});
        beams_.push_back(record);
    }
    return drewSpot;
}

void DiffractionEngine::AlignLatticeToCrystal() {
    const Vec3f up = in_.Crystal->WorldUp();
    const Vec3f direction = in_.Crystal->WorldDirection();
    in_.LatticeCube->SetUp(in_.DummyCube1->WorldToLocal(up, 0));
    in_.LatticeCube->SetDirection(in_.DummyCube1->WorldToLocal(direction, 0));
}

void DiffractionEngine::ResetReflectionColors() {
    in_.ReflectionCube->ClearChildren();
    beams_.clear();
    scene::SphereBatch& spheres = *in_.LatticeCube->Spheres();
    const std::size_t count = std::min(state_.LatticePoints.size(), spheres.Size());
    const scene::Color4f grey = scene::ColorFromValue(scene::clGray);
    const scene::Color4f blue = scene::ColorFromValue(scene::clBlue);
    for (std::size_t i = 0; i < count; ++i)
        spheres.SetDiffuse(i, i + 1 == count ? blue : grey);
}

} // namespace core
