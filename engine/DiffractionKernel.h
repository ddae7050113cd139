#pragma once

#include "crystmath/Matrices.h"
#include "scene/SceneTypes.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// Everything a diffraction pass needs that is the same for every lattice point.
// Angles in degrees, lengths in scene units.
struct PassGeometry {
    scene::Frame latticeToWorld;    // lattice-local points to world points
    scene::Frame worldToBeams;      // world points to the beams' container
    scene::Vec3d sphereCentre;      // the Ewald sphere's centre, world
    double sphereRadius = 0;        // unscaled
    double ewaldScale = 1;          // common scale of the sphere and the lattice
    crystmath::Vec3 detectorWindow; // the beryllium window's centre, world
    double detectorHalfAngle = 0;   // half the angle the detector face subtends at the crystal
    double frameHalfAngle = 0;      // half the angle the frame subtends at the crystal
    double detectorDistance = 5;
    double frameSize = 600;        // pixels
    double twoTheta = 0;           // the arm's angle as the scene holds it
    double strength = 60;          // the intensity slider
    double detectedBeamLength = 0; // length of a beam that enters the detector
    bool onlyDetected = false;     // beams that miss the frame are not drawn
};

// What a pass found for one diffracted beam.
struct BeamRecord {
    std::size_t Point = 0;                 // index into the lattice
    double Weight = 0;                     // 1 on the sphere, 0 at the shell's bounds
    double Elevation = 0, Azimuth = 0;     // degrees
    double Length = 0;                     // scene units
    float Width = 0;                       // pixels
    scene::Vec3f End;                      // the beam's end in the beams' container; it starts at the origin
    bool OnFrame = false;                  // green beam, red point
    bool Spot = false;                     // a spot is drawn: row and column strictly inside the frame
    long Row = 0, Col = 0, SpotRadius = 0; // pixels, when OnFrame
};

// A scene point in double precision, as the crystallographic routines take it.
inline crystmath::Vec3 ToVec3(scene::Vec3f v) {
    return {v.x, v.y, v.z};
}

// Where a lattice-local point lies in the world during a pass (single precision, as the scene holds it).
scene::Vec3f WorldPoint(const PassGeometry& geometry, scene::Vec3f local);
// The distance of a world point from the Ewald sphere's centre (world scene units).
double DistanceFromSphereCentre(const PassGeometry& geometry, scene::Vec3f world);

// The direction of the beam from the sphere's centre through a world point.
struct BeamDirection {
    crystmath::Vec3 unit; // in the beams' container
    double elevation = 0; // degrees
    double azimuth = 0;   // degrees; backward beams folded into −180 … −90 and 90 … 180
};
BeamDirection BeamDirectionThrough(const PassGeometry& geometry, scene::Vec3f world);

// The beams of the lattice points whose spheres straddle the Ewald sphere, in
// lattice order, appended to `beams`. `positions` are lattice-local; the origin
// is not among them. Pure: reads nothing but its arguments.
void TraceBeams(const PassGeometry& geometry, std::span<const scene::Vec3f> positions,
                std::span<const float> radii, std::vector<BeamRecord>& beams);

} // namespace engine
