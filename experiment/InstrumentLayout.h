#pragma once

#include "crystmath/Placement.h"

// Where the parts of the diffractometer sit and how they are turned at rest, in
// scene units (the instrument's drawing units) and degrees. The kinematics and
// the drawn instrument both take their places from here.
namespace experiment {

// Reciprocal space is drawn at this scale: the Ewald sphere's radius is 4/λ scene units.
inline constexpr double SceneUnitsPerReciprocalAngstrom = 4.0;

// The direct beam's unit direction: from the source at +x towards −x.
inline constexpr crystmath::Vec3d DirectBeamDirection{-1, 0, 0};

namespace detector {
// Outer radius of the detector's front rings: a beam through them enters the detector.
inline constexpr double FaceRadius = 5.75;
// The face lies this far in front of the detector distance D.
inline constexpr double FaceSetback = 0.5;
// The detector's slide sits at x = RestDistance − D on the 2θ arm, and its face
// FaceDistanceAtRest − x from the crystal.
inline constexpr double RestDistance = 5.0;
inline constexpr double FaceDistanceAtRest = 4.5;
// Half the edge of the square CCD chip, which the frame image shows.
inline constexpr double FrameHalfEdge = 3.125;
// The physical detector's scale: one scene unit is 10 mm, as the centring
// exercise counts it, so the rest distance of 5 scene units is 50 mm.
inline constexpr double MillimetresPerSceneUnit = 10.0;
// A length of the instrument in the drawing's scene units, and back.
constexpr double SceneUnits(double millimetres) {
    return millimetres / MillimetresPerSceneUnit;
}
constexpr double Millimetres(double sceneUnits) {
    return sceneUnits * MillimetresPerSceneUnit;
}
// The physical detector's square pixels, millimetres, and how many lie along each
// edge: 62.6 mm, the teaching frame's 62.5 mm.
inline constexpr double PixelSize = 0.172;
inline constexpr int PixelsAlongEdge = 364;
// The beryllium window's centre on the detector's slide.
inline constexpr crystmath::Vec3f WindowOnSlide{-5, 0, 0};
} // namespace detector

namespace head {
// The fixed χ block on the ω circle, tilted by χ (degrees) about its own axis.
inline constexpr double Chi = -35.3;
inline constexpr crystmath::Vec3f ChiPosition{0, -8.89015f, -6.2947f};
inline constexpr crystmath::Attitude ChiAttitude{
    {0, -0.577858f, 0.816138f}, {0, 0.816138f, 0.577858f}, static_cast<float>(Chi), 0, 0};
// The brass rod stands this high on the φ circle, the crystal this high on the rod.
inline constexpr float RodHeight = 8.5f;
inline constexpr crystmath::Vec3f CrystalOnRod{0, 2.393f, 0};
// The crystal as it is mounted, before the start turns it.
inline constexpr crystmath::Attitude CrystalMounting{
    {0, 0.34202f, 0.939693f}, {0, 0.939693f, -0.34202f}, 0, 0, 0};
inline constexpr crystmath::Vec3f CrystalScale{0.0225f, 0.03f, 0.045f};
// One step of the head's translation sliders (scene units, 10 microns).
inline constexpr double UnitsPerTranslationStep = 0.001;
} // namespace head

} // namespace experiment
