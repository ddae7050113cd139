#pragma once

#include "core/FrameCanvas.h"
#include "crystmath/Matrices.h"
#include "crystmath/UnitCell.h"

#include <cstdint>
#include <vector>

namespace core {

// One reciprocal-lattice point. Point i of LatticePoints owns sphere i of
// LatticeCube's sphere batch.
struct TLatticePoint {
    std::int32_t H = 0, K = 0, L = 0;
};

// The single record of the simulation's state, shared by every window.
// Angles in degrees, lengths in scene units unless stated otherwise.
struct TSimulationState {
    double MouseSensitivity = 0;          // degrees of view rotation per 10 pixels of drag
    crystmath::TUnitCell ReciprocalCell;  // places the lattice points
    crystmath::TUnitCell DirectCell;      // feeds the unit cell dialog
    // In creation order; the last point, and only it, is the origin.
    std::vector<TLatticePoint> LatticePoints;
    double Wavelength = 0; // ångström
    bool LatticeGenerated = false;
    bool OnlyDetectedReflections = false;
    bool SweepOmega = false;
    std::uint32_t LatticePointCount = 0;
    double DetectedBeamLength = 0;
    double OmegaAngle = 0;
    double PhiAngle = 0;
    double TwoThetaAngle = 0;
    double DetectorDistance = 0;
    double SweepStep = 0;
    std::int32_t SweepFrameCount = 0;
    std::int32_t SweepFrameIndex = 0;
    std::int32_t FrameSize = 0; // pixels
    std::int32_t MouseX = 0, MouseY = 0;
    std::int32_t SpinMode = 0;
    crystmath::TVec3 CrystalOffset;
    // Working values of a diffraction pass; no meaning between passes.
    double DetectorHalfAngle = 0;
    double BeamDetectorAngle = 0;
    double FrameHalfAngle = 0;
    double BeamElevation = 0;
    double BeamAzimuth = 0;
    crystmath::TVec3 DetectorWindowPosition;
    crystmath::TVec3 DiffractionCentre;
    crystmath::TVec3 ReflectionPosition;
    // Preset before start-up.
    float EwaldScale = 1.0f;
    std::uint32_t FrameColor = 0x112CE1; // $00BBGGRR: RGB (225, 44, 17)
    FrameCanvas FrameBitmap{FrameColor};
};

} // namespace core
