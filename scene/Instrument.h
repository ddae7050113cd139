#pragma once

#include "scene/Scene.h"

namespace scene {

// The diffractometer's scene tree, built once at start-up, with typed
// references to the nodes that the rest of the program moves or reads.
struct Instrument {
    SceneNode* GLLightSource2 = nullptr;
    SceneNode* DummyCube1 = nullptr;
    SceneNode* GLCamera1 = nullptr;
    SceneNode* LatticeCube = nullptr;
    SceneNode* ReflectionCube = nullptr;
    SceneNode* X_Ray_Source = nullptr;
    SceneNode* Shutter_Lamp = nullptr;
    SceneNode* TwoTheta = nullptr;
    SceneNode* Two_Theta_Scale = nullptr;
    SceneNode* Detector = nullptr;
    SceneNode* Be_Window = nullptr;
    SceneNode* Omega = nullptr;
    SceneNode* Omega_Plate = nullptr;
    SceneNode* Chi = nullptr;
    SceneNode* Phi = nullptr;
    SceneNode* Brass_Rod = nullptr;
    SceneNode* Crystal = nullptr;
    SceneNode* Beam = nullptr;
    SceneNode* Ewald_Sphere = nullptr;
    SceneNode* CenterObject = nullptr;
    SceneNode* CameraLens = nullptr;
    SceneNode* GLCamera2 = nullptr;
    SceneNode* CameraLamp = nullptr;
};

// Builds the instrument under the scene's root, with its materials, lights and
// cameras as they are at start-up.
Instrument BuildInstrument(Scene& scene);

} // namespace scene
