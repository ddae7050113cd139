#pragma once

#include "scene/Scene.h"

namespace scene {

// The diffractometer's scene tree, built once at start-up, with typed
// references to the nodes that the rest of the program moves or reads.
struct Instrument {
    SceneNode* light = nullptr;
    SceneNode* instrumentRoot = nullptr;
    SceneNode* mainCamera = nullptr;
    SceneNode* latticeCube = nullptr;
    SceneNode* reflectionCube = nullptr;
    SceneNode* xRaySource = nullptr;
    SceneNode* shutterLamp = nullptr;
    SceneNode* twoTheta = nullptr;
    SceneNode* twoThetaScale = nullptr;
    SceneNode* detector = nullptr;
    SceneNode* berylliumWindow = nullptr;
    SceneNode* omega = nullptr;
    SceneNode* omegaPlate = nullptr;
    SceneNode* chi = nullptr;
    SceneNode* phi = nullptr;
    SceneNode* brassRod = nullptr;
    SceneNode* crystal = nullptr;
    SceneNode* beam = nullptr;
    SceneNode* ewaldSphere = nullptr;
    SceneNode* cameraTarget = nullptr;
    SceneNode* cameraLens = nullptr;
    SceneNode* centringCamera = nullptr;
    SceneNode* cameraLamp = nullptr;
};

// Dimensions of the detector that the diffraction relies on (scene units).
namespace detector {
// Outer radius of the detector's front rings: a beam through them enters the detector.
inline constexpr double FaceRadius = 5.75;
// The face lies this far in front of the detector distance D.
inline constexpr double FaceSetback = 0.5;
// The Detector node sits at x = RestDistance − D, and its face FaceDistanceAtRest − x from the crystal.
inline constexpr double RestDistance = 5.0;
inline constexpr double FaceDistanceAtRest = 4.5;
// Half the edge of the square CCD chip, which the frame image shows.
inline constexpr double FrameHalfEdge = 3.125;
} // namespace detector

// Builds the instrument under the scene's root, with its materials, lights and
// cameras as they are at start-up.
Instrument BuildInstrument(Scene& scene);

} // namespace scene
