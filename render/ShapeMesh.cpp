/*
 * Builds triangle lists for the scene's shapes from a few parts: cylinders and annuli from walls
 * and rings, the rest from their own corner formulas. The shape functions hand corners with
 * outward normals to a MeshBuilder, which drops triangles without area, turns the others to match
 * their normals and stores them as floats. Because of this the shape functions need not care about
 * winding, nor treat cone tips, poles and points on the axis as special cases. BuildShapeMesh
 * chooses the function by node kind.
 */
#include "render/ShapeMesh.h"

#include "render/PolygonTriangulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Kept in double precision until Emit narrows it to float.
struct Corner {
    scene::Vec3d p, n; // position; normal, not necessarily of unit length
    double s = 0, t = 0;
};

class MeshBuilder {
public:
    // Adds the triangle wound counter-clockwise as seen from the side its
    // normals point to; a triangle without area is left out.
    void Triangle(const Corner& a, const Corner& b, const Corner& c) {
        const scene::Vec3d ab = b.p - a.p, ac = c.p - a.p;
        const scene::Vec3d face = Cross(ab, ac);
        // Both sides grow with the square of the size, so the limit works alike for tiny and huge
        // shapes. Written as a negated test, it also drops triangles with NaN positions.
        if (!(Length(face) > 1e-9 * (Dot(ab, ab) + Dot(ac, ac)))) return;
        Emit(a);
        // The summed corner normals pick the side. If the edges' cross product points the other
        // way, b and c change places, which reverses the winding.
        if (Dot(face, a.n + b.n + c.n) >= 0) {
            Emit(b);
            Emit(c);
        } else {
            Emit(c);
            Emit(b);
        }
    }
    // The corners must follow each other around the edge, as the split runs along a–c. When two
    // neighbours coincide, one of the halves has no area and a single triangle remains.
    void Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the triangles out, so it comes last.
    Mesh Take() { return std::move(mesh_); }

private:
    void Emit(const Corner& c) {
        const double length = Length(c.n);
        // A zero normal is passed on as it is rather than divided by its length.
        const scene::Vec3d n = length > 0 ? (1.0 / length) * c.n : c.n;
        mesh_.push_back({{static_cast<float>(c.p.x), static_cast<float>(c.p.y), static_cast<float>(c.p.z)},
                         {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)},
                         {static_cast<float>(c.s), static_cast<float>(c.t)}});
    }
    Mesh mesh_;
};

struct Angle {
    double cos, sin, fraction; // fraction of the full turn, 0 … 1
};

// The facet edges around the y axis, the first repeated at the end.
std::vector<Angle> AroundAxis(int slices) {
    // Fewer than three slices would enclose no volume.
    const int n = std::max(3, slices);
    // The extra entry has fraction 1, not 0. With 4 slices the fractions are 0, 0.25, 0.5, 0.75
    // and 1, so the last facet's texture runs on to 1 instead of jumping back to 0.
    std::vector<Angle> a(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double f = static_cast<double>(i) / n;
        a[static_cast<std::size_t>(i)] = {std::cos(kTwoPi * f), std::sin(kTwoPi * f), f};
    }
    return a;
}

// The conical wall from radius `bottom` at y = −height/2 to `top` at +height/2;
// normals point away from the axis, or towards it for an inner wall.
void Wall(MeshBuilder& mesh, double bottom, double top, double height, int slices, bool inner) {
    const double y = 0.5 * height, sign = inner ? -1.0 : 1.0;
    const auto angles = AroundAxis(slices);
    // The normal is at right angles to the slanted side. For bottom 2, top 1 and height 3 the side
    // runs (−1, 3) in radius and height and the normal is (3, 1): −3 + 3 = 0.
    auto corner = [&](const Angle& a, double r, double yy, double t) {
        return Corner{{r * a.cos, yy, r * a.sin},
                      sign * scene::Vec3d{height * a.cos, bottom - top, height * a.sin},
                      a.fraction,
                      t};
    };
    // t is 1 at the bottom and 0 at the top, because the picture's top row is t = 0. A radius of 0
    // at one end leaves one triangle per slice.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Angle &a = angles[i], &b = angles[i + 1];
        mesh.Quad(corner(a, bottom, -y, 1), corner(b, bottom, -y, 1), corner(b, top, y, 0),
                  corner(a, top, y, 0));
    }
}

// The flat ring between `inner` and `outer` at height y, facing +y or −y; a
// disc when inner is 0. The picture spans the outer diameter.
void Ring(MeshBuilder& mesh, double outer, double inner, double y, int slices, bool facingUp) {
    const scene::Vec3d normal{0, facingUp ? 1.0 : -1.0, 0};
    const auto angles = AroundAxis(slices);
    // Maps −outer … outer to 0 … 1: with outer 2, x = −2 gives 0, x = 0 gives 0.5 and x = 2 gives
    // 1. When both radii are 0, as at a cone's tip, the division yields NaN, but those quads have
    // no area and are dropped before being stored.
    auto corner = [&](const Angle& a, double r) {
        const double x = r * a.cos, z = r * a.sin;
        return Corner{{x, y, z}, normal, 0.5 * (x / outer + 1), 0.5 * (z / outer + 1)};
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Angle &a = angles[i], &b = angles[i + 1];
        mesh.Quad(corner(a, inner), corner(b, inner), corner(b, outer), corner(a, outer));
    }
}

Mesh Cube(scene::Vec3f size) {
    MeshBuilder mesh;
    const double half[3] = {0.5 * size.x, 0.5 * size.y, 0.5 * size.z};
    auto axisVector = [](int k, double v) {
        return scene::Vec3d{k == 0 ? v : 0.0, k == 1 ? v : 0.0, k == 2 ? v : 0.0};
    };
    for (int k = 0; k < 3; ++k)
        for (double sign : {1.0, -1.0}) {
            // The other two axes in cyclic order: k = 0 gives 1 and 2, k = 2 gives 0 and 1. On the
            // negative side this order runs clockwise from outside, and Triangle turns it round.
            const int u = (k + 1) % 3, v = (k + 2) % 3;
            const scene::Vec3d n = axisVector(k, sign), centre = axisVector(k, sign * half[k]);
            auto corner = [&](double su, double sv) {
                return Corner{centre + axisVector(u, su * half[u]) + axisVector(v, sv * half[v]), n,
                              0.5 * (su + 1), 0.5 * (sv + 1)};
            };
            mesh.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
        }
    return mesh.Take();
}

// Wall and discs share no corners, so the rim keeps a sharp edge in the lighting.
Mesh Cylinder(const scene::ShapeParams& s) {
    MeshBuilder mesh;
    Wall(mesh, s.BottomRadius, s.TopRadius, s.Height, s.Slices, false);
    Ring(mesh, s.TopRadius, 0, 0.5 * s.Height, s.Slices, true);
    Ring(mesh, s.BottomRadius, 0, -0.5 * s.Height, s.Slices, false);
    return mesh.Take();
}

Mesh Annulus(const scene::ShapeParams& s) {
    MeshBuilder mesh;
    Wall(mesh, s.BottomRadius, s.TopRadius, s.Height, s.Slices, false);
    // The hole needs a wall facing the axis, since the outer wall's back is culled.
    Wall(mesh, s.BottomInnerRadius, s.TopInnerRadius, s.Height, s.Slices, true);
    Ring(mesh, s.TopRadius, s.TopInnerRadius, 0.5 * s.Height, s.Slices, true);
    Ring(mesh, s.BottomRadius, s.BottomInnerRadius, -0.5 * s.Height, s.Slices, false);
    return mesh.Take();
}

Mesh Sphere(const scene::ShapeParams& s) {
    MeshBuilder mesh;
    const auto around = AroundAxis(s.Slices);
    // With a single stack both rows would lie at the poles and leave no area.
    const int stacks = std::max(2, s.Stacks);
    auto corner = [&](const Angle& a, int stack) {
        // Runs from 0 at the +y pole to π at the −y pole. There sin π rounds to about 1e-16
        // instead of 0, and the tolerance in Triangle still drops the needle-thin halves.
        const double polar = std::numbers::pi * stack / stacks;
        const scene::Vec3d n{std::sin(polar) * a.cos, std::cos(polar), std::sin(polar) * a.sin};
        return Corner{static_cast<double>(s.Radius) * n, n, a.fraction, static_cast<double>(stack) / stacks};
    };
    for (int j = 0; j < stacks; ++j)
        for (std::size_t i = 0; i + 1 < around.size(); ++i)
            mesh.Quad(corner(around[i], j), corner(around[i], j + 1), corner(around[i + 1], j + 1),
                      corner(around[i + 1], j));
    return mesh.Take();
}

Mesh Dodecahedron() {
    // The 20 vertices are the 8 corners of a cube and 12 points on the coordinate planes, all
    // e·√3, about 0.52, from the centre.
    const double g = std::numbers::phi, e = 0.3;
    std::vector<scene::Vec3d> vertices;
    for (double a : {-1.0, 1.0})
        for (double b : {-1.0, 1.0}) {
            for (double c : {-1.0, 1.0})
                vertices.push_back({e * a, e * b, e * c});
            vertices.push_back({e * g * a, 0, e / g * b});
            vertices.push_back({e / g * a, e * g * b, 0});
            vertices.push_back({0, e / g * a, e * g * b});
        }
    // The face normals point at the vertices of the dual icosahedron.
    MeshBuilder mesh;
    for (double a : {-1.0, 1.0})
        for (double b : {-1.0, 1.0})
            for (const scene::Vec3d n :
                 {scene::Vec3d{0, g * a, b}, scene::Vec3d{g * a, b, 0}, scene::Vec3d{a, 0, g * b}}) {
                std::vector<scene::Vec3d> face = vertices;
                // A face's five vertices are those farthest along its normal. For n = (0, g, 1)
                // they all reach e·g², about 0.785, while the next ones reach just 0.185, so
                // rounding cannot mix them up.
                std::partial_sort(face.begin(), face.begin() + 5, face.end(),
                                  [&](scene::Vec3d p, scene::Vec3d q) { return Dot(p, n) > Dot(q, n); });
                face.resize(5);
                scene::Vec3d centre{0, 0, 0};
                for (scene::Vec3d p : face)
                    centre = centre + 0.2 * p;
                // u and w span the face's plane. w is longer than u because n is not a unit
                // vector, which distorts the angles but not their order. Both are copies, so
                // sorting face does not disturb the comparison.
                const scene::Vec3d u = face[0] - centre, w = Cross(n, u);
                std::sort(face.begin(), face.end(), [&](scene::Vec3d p, scene::Vec3d q) {
                    return std::atan2(Dot(p - centre, w), Dot(p - centre, u)) <
                           std::atan2(Dot(q - centre, w), Dot(q - centre, u));
                });
                // A fan from the first corner: three triangles for five corners.
                for (std::size_t i = 1; i + 1 < face.size(); ++i)
                    mesh.Triangle({face[0], n}, {face[i], n}, {face[i + 1], n});
            }
    return mesh.Take();
}

Mesh Polygon(const scene::ShapeParams& s) {
    MeshBuilder mesh;
    auto corner = [&](std::size_t i, double nz) {
        const scene::Vec2f p = s.Nodes[i];
        return Corner{{p.x, p.y, 0}, {0, 0, nz}, p.x, p.y};
    };
    // Both sides are built because back faces are culled; the −z copy gets the opposite winding
    // from its normal.
    for (const auto& t : TriangulatePolygon(s.Nodes))
        for (double nz : {1.0, -1.0})
            mesh.Triangle(corner(t[0], nz), corner(t[1], nz), corner(t[2], nz));
    return mesh.Take();
}

Mesh RevolutionSolid(const scene::ShapeParams& s) {
    const auto& profile = s.Nodes;
    // The outside lies to the left of a clockwise profile (radius right, height
    // up) and to the right of a counter-clockwise or open one.
    double twiceArea = 0;
    // Includes the edge from the last point back to the first, which serves to find the direction
    // and is not drawn below.
    for (std::size_t k = 0; k < profile.size(); ++k) {
        const scene::Vec2f a = profile[k], b = profile[(k + 1) % profile.size()];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // Zero area counts as open: the line (1,0) to (1,1) gets the normal (1, 0), away from the
    // axis.
    const double outside = twiceArea < 0 ? -1.0 : 1.0;
    const auto around = AroundAxis(s.Slices);
    // Spreads t evenly over the points: four points give 0, 1/3, 2/3 and 1.
    const double last = std::max<double>(1.0, static_cast<double>(profile.size()) - 1);
    MeshBuilder mesh;
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const scene::Vec2f p = profile[k], q = profile[k + 1];
        const double dr = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
        for (std::size_t i = 0; i + 1 < around.size(); ++i) {
            const Angle &a = around[i], &b = around[i + 1];
            auto point = [](const Angle& at, scene::Vec2f v) {
                return scene::Vec3d{v.x * at.cos, v.y, v.x * at.sin};
            };
            const scene::Vec3d corners[4] = {point(a, p), point(b, p), point(b, q), point(a, q)};
            // Flat facet: the outward profile normal turned to the facet's middle.
            const double mid = 0.5 * (a.fraction + b.fraction) * kTwoPi;
            // The segment (dr, dy) has the normal (dy, −dr). With 4 slices the first facet spans
            // 0° to 90° and its normal is turned to 45°.
            const scene::Vec3d n{outside * dy * std::cos(mid), -outside * dr, outside * dy * std::sin(mid)};
            const double t0 = static_cast<double>(k) / last, t1 = static_cast<double>(k + 1) / last;
            mesh.Quad({corners[0], n, a.fraction, t0}, {corners[1], n, b.fraction, t0},
                      {corners[2], n, b.fraction, t1}, {corners[3], n, a.fraction, t1});
        }
    }
    return mesh.Take();
}

} // namespace

Mesh BuildShapeMesh(scene::NodeKind kind, const scene::ShapeParams& shape) {
    switch (kind) {
    case scene::NodeKind::Cube:
        return Cube(shape.CubeSize);
    case scene::NodeKind::Cylinder:
        return Cylinder(shape);
    case scene::NodeKind::Annulus:
        return Annulus(shape);
    case scene::NodeKind::Sphere:
        return Sphere(shape);
    case scene::NodeKind::Dodecahedron:
        return Dodecahedron();
    case scene::NodeKind::Polygon:
        return Polygon(shape);
    case scene::NodeKind::RevolutionSolid:
        return RevolutionSolid(shape);
    case scene::NodeKind::Group:
    case scene::NodeKind::Light:
    case scene::NodeKind::Camera:
        break;
    }
    // Reached by the kinds without a surface.
    return {};
}

} // namespace render
