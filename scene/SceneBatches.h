#pragma once

#include "scene/SceneTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scene {

class SceneNode;

// The spheres of one container node, in creation order, as parallel arrays.
// Positions are points in the container's local frame; radii in its units.
class SphereBatch {
public:
    explicit SphereBatch(const SceneNode& owner) : owner_(owner) {}

    std::size_t Size() const { return position_.size(); }
    void Reserve(std::size_t n);
    // Appends a sphere; returns its index.
    std::size_t Add(Vec3f position, float radius, Color4f diffuse, bool hidden = false);
    void Clear();

    Vec3f Position(std::size_t i) const { return position_[i]; }
    float Radius(std::size_t i) const { return radius_[i]; }
    Color4f Diffuse(std::size_t i) const { return diffuse_[i]; }
    void SetDiffuse(std::size_t i, Color4f c);
    // A hidden sphere stays in the batch but is not drawn.
    bool Hidden(std::size_t i) const { return hidden_[i] != 0; }
    void SetHidden(std::size_t i, bool hidden);

    const std::vector<Vec3f>& Positions() const { return position_; }
    const std::vector<float>& Radii() const { return radius_; }
    const std::vector<Color4f>& Diffuses() const { return diffuse_; }
    const std::vector<std::uint8_t>& HiddenFlags() const { return hidden_; }
    // Every lattice sphere is tessellated alike, coarsely, as there can be so many.
    static constexpr int Slices = 8, Stacks = 8;

    // Bumped whenever positions, radii or hidden flags, or colours, change: lets a renderer
    // rebuild its buffers only on change.
    std::uint64_t GeometryRevision() const { return geometryRevision_; }
    std::uint64_t ColourRevision() const { return colourRevision_; }
    // World position of sphere i, through the owner's placement.
    Vec3f WorldPosition(std::size_t i) const;

private:
    const SceneNode& owner_;
    std::vector<Vec3f> position_;
    std::vector<float> radius_;
    std::vector<Color4f> diffuse_;
    std::vector<std::uint8_t> hidden_;
    std::uint64_t geometryRevision_ = 0;
    std::uint64_t colourRevision_ = 0;
};

// Straight unlit segments from A to B in the owner's local frame, each with its
// colour and its width in pixels. Smoothing is off.
struct LineSegment {
    Vec3f A, B;
    Color4f Colour;
    float Width = 1;
};

class LineBatch {
public:
    explicit LineBatch(const SceneNode& owner) : owner_(owner) {}

    std::size_t Size() const { return lines_.size(); }
    const std::vector<LineSegment>& Segments() const { return lines_; }
    void Add(const LineSegment& line);
    void Clear();
    // Bumped on every change, so a renderer can keep what it built from the lines.
    std::uint64_t Revision() const { return revision_; }

private:
    const SceneNode& owner_;
    std::vector<LineSegment> lines_;
    std::uint64_t revision_ = 0;
};

} // namespace scene
