#pragma once

#include "diffraction/DiffractionKernel.h"

namespace diffraction {

// The direction of a diffracted beam as the detector arm sees it (degrees):
// elevation above the horizontal plane and azimuth about the vertical axis,
// 0 along the direct beam, backward beams folded into −180 … −90 and 90 … 180.
struct BeamAngles {
    double Elevation = 0, Azimuth = 0;
};

// A place on the frame in pixels, unrounded: column from the left, row from the top.
struct FramePoint {
    double Col = 0, Row = 0;
};

// A lattice point (lattice-local, scene units) in world coordinates.
inline crystmath::Vec3f LatticePointInWorld(const PassGeometry& g, crystmath::Vec3f local) {
    return g.latticeToWorld.ApplyPoint(crystmath::Vec3d(local)).ToFloat();
}

// The distance of a world point from the Ewald sphere's centre (world scene units).
inline double DistanceFromSphereCentre(const PassGeometry& g, crystmath::Vec3f world) {
    return Length(crystmath::Vec3d(world) - g.sphereCentre);
}

// The unit direction from the sphere's centre to a world point.
crystmath::Vec3 BeamDirectionTo(crystmath::Vec3f world);
// The direction of the undeflected beam: towards the lattice origin, where it leaves the sphere.
crystmath::Vec3 DirectBeamDirection(const PassGeometry& g);

BeamAngles AnglesOf(crystmath::Vec3 unitDirection);
// The beam lies inside the square the frame subtends at the crystal.
bool FallsOnFrame(const PassGeometry& g, BeamAngles angles);
// Where a beam of these angles meets the frame; far outside it for beams that miss.
FramePoint FramePosition(const PassGeometry& g, BeamAngles angles);

} // namespace diffraction
