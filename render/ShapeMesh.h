#pragma once

#include "render/Mesh.h"
#include "scene/SceneNode.h"

namespace render {

// The triangles of a drawable node kind with the given shape, in the node's
// local frame. Curved surfaces have smooth normals, flat faces and the facets
// of a revolution solid flat ones. The end discs and rings of cylinders and
// annuli carry the degree-scale picture laid flat: texture s grows along +x and
// t along +z across the disc's diameter, so seen from +y the picture is upright
// with its right-hand edge on +x; side walls wrap it once around the axis.
// Kinds that draw no surface (group, light, camera) give an empty mesh.
Mesh BuildShapeMesh(scene::NodeKind kind, const scene::ShapeParams& shape);

} // namespace render
