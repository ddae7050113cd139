#pragma once

#include "crystmath/Matrices.h"
#include "crystmath/Placement.h"

#include <cstddef>
#include <span>
#include <vector>

namespace diffraction {

// Everything a diffraction pass needs that is the same for every lattice point.
// Angles in degrees, lengths in scene units; "world" is the instrument's frame,
// in which the beams are drawn too.
struct PassGeometry {
    crystmath::Frame latticeToWorld; // lattice-local points to world points
    crystmath::Vec3d sphereCentre;   // the Ewald sphere's centre, world
    double sphereRadius = 0;         // unscaled
    crystmath::Vec3d omegaAxis{0, 1,
                               0};  // ω's unit axis, world; the lattice turns about it through its origin
    double ewaldScale = 1;          // common scale of the sphere and the lattice
    crystmath::Vec3 detectorWindow; // the beryllium window's centre, world
    double detectorHalfAngle = 0;   // half the angle the detector face subtends at the crystal
    double frameHalfAngle = 0;      // half the angle the frame subtends at the crystal
    double detectorDistance = 5;
    double frameSize = 600;        // pixels
    double twoTheta = 0;           // the arm's angle, wrapped in single precision
    double strength = 60;          // the intensity slider
    double detectedBeamLength = 0; // length of a beam that enters the detector
    bool onlyDetected = false;     // beams that miss the frame are not drawn
};

// What a pass found for one diffracted beam.
struct BeamRecord {
    std::size_t point = 0;                 // index into the lattice
    double weight = 0;                     // 1 on the sphere, 0 at the shell's bounds
    crystmath::Vec3 direction;             // unit vector of the beam
    double length = 0;                     // scene units
    float width = 0;                       // pixels
    crystmath::Vec3f end;                  // the beam's end; it starts at the origin
    bool onFrame = false;                  // green beam, red point
    bool spot = false;                     // a spot is drawn: row and column strictly inside the frame
    long row = 0, col = 0, spotRadius = 0; // pixels, when onFrame

    // Degrees, from the direction; worked out when asked, since most beams of a
    // pass never need them.
    double Elevation() const;
    double Azimuth() const;
};

// A scene point in double precision, as the crystallographic routines take it.
inline crystmath::Vec3 ToVec3(crystmath::Vec3f v) {
    return {v.x, v.y, v.z};
}

class LatticeGrid;

// The beams of the lattice points whose spheres straddle the Ewald sphere, in
// lattice order, appended to `beams`. `positions` are lattice-local; the origin
// is not among them. With a `grid` built over the same points only those of its
// boxes near the shell are tested, which finds the same beams. Pure: reads
// nothing but its arguments.
void TraceBeams(const PassGeometry& geometry, std::span<const crystmath::Vec3f> positions,
                std::span<const float> radii, std::vector<BeamRecord>& beams,
                const LatticeGrid* grid = nullptr);

} // namespace diffraction
