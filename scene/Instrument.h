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

// Builds the instrument under the scene's root, with its materials, lights and
// cameras as they are at start-up.
Instrument BuildInstrument(Scene& scene);

} // namespace scene
