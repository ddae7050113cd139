/*
 * Checks the triangle meshes built for the shape kinds against geometry worked out by hand. Small
 * builders fill the shape parameters, and a table pairs solids with their expected volume and
 * triangle count. One test runs the table through a signed volume sum; another reuses it, with a
 * flat outline added, to compare winding with the normals. The rest cover polygon area, texture
 * coordinates on a disc, kinds without a surface and degenerate input. Meshes are read as plain
 * corner lists, three in a row to a triangle.
 */
#include "render/ShapeMesh.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace {

using render::BuildShapeMesh;
using render::Mesh;
using render::MeshVertex;
using scene::NodeKind;
using scene::ShapeParams;
using scene::Vec3d;

Vec3d PositionOf(const MeshVertex& v) {
    return {v.Position[0], v.Position[1], v.Position[2]};
}
Vec3d NormalOf(const MeshVertex& v) {
    return {v.Normal[0], v.Normal[1], v.Normal[2]};
}

// The volume a closed mesh encloses: positive when its triangles face outwards.
double Volume(const Mesh& mesh) {
    // Each triangle spans a tetrahedron with the origin, whose signed volume is a sixth of a · (b
    // × c). Over a closed surface the parts outside the body cancel, so the origin may lie
    // anywhere.
    double sixfold = 0;
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3)
        sixfold += Dot(PositionOf(mesh[i]), Cross(PositionOf(mesh[i + 1]), PositionOf(mesh[i + 2])));
    return sixfold / 6;
}

// Volume of a prism on a regular n-gon of circumradius r.
double Prism(int n, double r, double height) {
    // The n-gon, not the circle, is the exact reference: with 60 slices the circle's area is about
    // 0.2 % larger, far beyond the 1e-6 tolerance.
    return 0.5 * n * r * r * std::sin(2 * std::numbers::pi / n) * height;
}

// Volume of a frustum on regular n-gons of circumradii a and b.
double Frustum(int n, double a, double b, double height) {
    // The radius changes linearly with height, so its square averages (a² + ab + b²) / 3. With b =
    // 0 this is a cone, a third of the prism.
    return Prism(n, 1, height) * (a * a + a * b + b * b) / 3;
}

ShapeParams Cylinder(float bottom, float top, float height, int slices) {
    ShapeParams s;
    s.BottomRadius = bottom;
    s.TopRadius = top;
    s.Height = height;
    s.Slices = slices;
    return s;
}

ShapeParams Annulus(float outer, float inner, float height, int slices) {
    ShapeParams s = Cylinder(outer, outer, height, slices);
    s.BottomInnerRadius = s.TopInnerRadius = inner;
    return s;
}

ShapeParams Sphere(float radius, int slices, int stacks) {
    ShapeParams s;
    s.Radius = radius;
    s.Slices = slices;
    s.Stacks = stacks;
    return s;
}

ShapeParams Cube(float w, float h, float d) {
    ShapeParams s;
    s.CubeSize = {w, h, d};
    return s;
}

ShapeParams Collimator() {
    ShapeParams s;
    // A closed profile of (radius, height) pairs: up the bore, out over the bevelled end, down the
    // outer wall and back. The last node repeats the first, giving five segments.
    s.Nodes = {{0.025f, 0}, {0.025f, 26}, {0.3f, 26}, {0.9f, 24}, {0.9f, 0}, {0.025f, 0}};
    s.Slices = 50;
    return s;
}

struct SolidCase {
    const char* name;
    NodeKind kind;
    ShapeParams shape;
    double volume;
    double tolerance; // relative
    std::size_t triangles;
};

double DodecahedronVolume() {
    // A pentagon's diagonal is φ times its edge, so this is the dodecahedron whose face diagonals
    // measure 0.6.
    const double edge = 0.6 / std::numbers::phi;
    return (15 + 7 * std::sqrt(5.0)) / 4 * edge * edge * edge;
}

// Triangle counts are written as slices times triangles per slice: a cylinder has two on the wall
// and one on each disc, a cone loses the top disc and half the wall. The coarse sphere needs a
// wide tolerance because its flat facets cut well inside the true ball.
std::vector<SolidCase> Solids() {
    return {
        {"cube", NodeKind::Cube, Cube(49, 14, 38), 49.0 * 14 * 38, 1e-6, 12},
        {"cylinder", NodeKind::Cylinder, Cylinder(18.5f, 18.5f, 3, 60), Prism(60, 18.5, 3), 1e-6, 60 * 4},
        {"truncated cone", NodeKind::Cylinder, Cylinder(5.75f, 4.25f, 6.5f, 60), Frustum(60, 5.75, 4.25, 6.5),
         1e-6, 60 * 4},
        {"cone", NodeKind::Cylinder, Cylinder(1, 0, 2, 16), Frustum(16, 1, 0, 2), 1e-6, 16 * 2},
        {"annulus", NodeKind::Annulus, Annulus(8, 6.5f, 6, 30), Prism(30, 8, 6) - Prism(30, 6.5, 6), 1e-6,
         30 * 8},
        {"sphere", NodeKind::Sphere, Sphere(1, 8, 8), 4.0 / 3 * std::numbers::pi, 0.2, 8 * 6 * 2 + 2 * 8},
        {"fine sphere", NodeKind::Sphere, Sphere(5.62825f, 60, 60),
         4.0 / 3 * std::numbers::pi * std::pow(5.62825, 3), 0.005, 60 * 58 * 2 + 2 * 60},
        {"dodecahedron", NodeKind::Dodecahedron, {}, DodecahedronVolume(), 1e-6, 12 * 3},
        {"revolution solid", NodeKind::RevolutionSolid, Collimator(),
         Prism(50, 0.9, 24) + Frustum(50, 0.9, 0.3, 2) - Prism(50, 0.025, 26), 1e-6, 50 * 5 * 2},
    };
}

TEST(ShapeMeshTest, SolidsAreClosedFacingOutwardsWithTheGivenFacets) {
    for (const SolidCase& c : Solids()) {
        const Mesh mesh = BuildShapeMesh(c.kind, c.shape);
        EXPECT_EQ(mesh.size(), 3 * c.triangles) << c.name;
        // An inside-out mesh would give the negative volume and miss by twice the value.
        EXPECT_NEAR(Volume(mesh), c.volume, c.tolerance * c.volume) << c.name;
    }
}

TEST(ShapeMeshTest, TrianglesTurnCounterClockwiseTowardsTheirNormals) {
    std::vector<SolidCase> cases = Solids();
    ShapeParams support;
    // The outline is concave: seen from (0, 0), the direction swings back between (8.5, 1) and (4,
    // 1.1), so a simple fan from that corner would turn some triangles over.
    support.Nodes = {{0, 0},       {0.2f, 0.6f}, {0.4f, 1},  {0.7f, 1.4f}, {1, 1.67f},
                     {1.5f, 1.9f}, {2, 2},       {8.5f, 2},  {8.5f, 1},    {4, 1.1f},
                     {2, 1.2f},    {1, 1.1f},    {0.75f, 1}, {0.5f, 0.7f}, {0.3f, 0}};
    // The zeros are placeholders, since this test reads neither volume, tolerance nor count.
    cases.push_back({"polygon", NodeKind::Polygon, support, 0, 0, 0});
    for (const SolidCase& c : cases) {
        const Mesh mesh = BuildShapeMesh(c.kind, c.shape);
        for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
            const Vec3d a = PositionOf(mesh[i]), b = PositionOf(mesh[i + 1]), d = PositionOf(mesh[i + 2]);
            const Vec3d face = Cross(b - a, d - a);
            for (std::size_t k = i; k < i + 3; ++k) {
                EXPECT_NEAR(Length(NormalOf(mesh[k])), 1, 1e-6) << c.name;
                // The strict comparison also rejects triangles without area, whose cross product
                // is zero.
                ASSERT_GT(Dot(face, NormalOf(mesh[k])), 0) << c.name << " triangle " << i / 3;
            }
        }
    }
}

TEST(ShapeMeshTest, PolygonHasBothFacesOfTheOutlinesArea) {
    ShapeParams s;
    // An L: 3 × 1 and 1 × 2 more.
    s.Nodes = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    const Mesh mesh = BuildShapeMesh(NodeKind::Polygon, s);
    double front = 0, back = 0;
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const Vec3d a = PositionOf(mesh[i]);
        // Areas are unsigned, so overlapping triangles would push the sum above 5 instead of
        // cancelling.
        const double area = 0.5 * Length(Cross(PositionOf(mesh[i + 1]) - a, PositionOf(mesh[i + 2]) - a));
        (mesh[i].Normal[2] > 0 ? front : back) += area;
        EXPECT_EQ(a.z, 0);
    }
    EXPECT_NEAR(front, 5, 1e-9);
    EXPECT_NEAR(back, 5, 1e-9);
}

TEST(ShapeMeshTest, DiscsCarryThePictureUprightSeenFromAbove) {
    // On the top disc the point at angle a from +x towards +z, on the rim, shows
    // the picture at (cos a, sin a) from its centre, in half picture sizes with t
    // growing downwards: +x is the picture's right-hand edge, −z its top.
    const Mesh mesh = BuildShapeMesh(NodeKind::Cylinder, Cylinder(13.5f, 13.5f, 0.4f, 60));
    int rimCorners = 0;
    for (const MeshVertex& v : mesh) {
        // Leaves just the corners of the top disc, whose normals point straight up.
        if (v.Normal[1] < 0.999f) continue;
        const double x = v.Position[0] / 13.5, z = v.Position[2] / 13.5;
        EXPECT_NEAR(v.TexCoord[0], 0.5 * (x + 1), 1e-6);
        EXPECT_NEAR(v.TexCoord[1], 0.5 * (z + 1), 1e-6);
        rimCorners += std::hypot(x, z) > 0.999;
    }
    // Each of the 60 slices is one triangle with two corners on the rim and one at the centre.
    EXPECT_EQ(rimCorners, 2 * 60);
}

TEST(ShapeMeshTest, KindsWithoutSurfaceGiveNoTriangles) {
    for (NodeKind kind : {NodeKind::Group, NodeKind::Light, NodeKind::Camera})
        EXPECT_TRUE(BuildShapeMesh(kind, ShapeParams{}).empty());
}

TEST(ShapeMeshTest, DegenerateShapesGiveNoBrokenTriangles) {
    ShapeParams line;
    line.Nodes = {{0, 0}, {1, 0}};
    EXPECT_TRUE(BuildShapeMesh(NodeKind::Polygon, line).empty());
    EXPECT_TRUE(BuildShapeMesh(NodeKind::Cylinder, Cylinder(0, 0, 1, 16)).empty());
    // Too few slices are raised to three.
    EXPECT_EQ(BuildShapeMesh(NodeKind::Cylinder, Cylinder(1, 1, 1, 0)).size(), 3u * 3 * 4);
}

} // namespace
