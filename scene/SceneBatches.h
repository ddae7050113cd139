#pragma once

#include "scene/SceneTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace scene {

class SceneNode;

// The spheres of one container node, in creation order. Their centres (points
// in the container's local frame) and radii (in its units) are not copied: the
// batch reads them from arrays that another object owns and refills in place
// (the lattice's, hundreds of thousands of points). It keeps only what is its
// own, each sphere's colour and whether it is hidden.
class SphereBatch {
public:
    explicit SphereBatch(const SceneNode& owner) : owner_(owner) {}

    // Shows one sphere for each entry of `positions`, reading centre i and radius i
    // from the arrays given, which must outlive the batch or last until the next
    // Show or Clear; while one of them holds fewer entries, the batch holds that
    // many spheres. Sphere i takes the colour colourOf(i) and is hidden when hiddenOf(i).
    template <class ColourOf, class HiddenOf>
    void Show(const std::vector<Vec3f>& positions, const std::vector<float>& radii, ColourOf colourOf,
              HiddenOf hiddenOf) {
        positions_ = &positions;
        radii_ = &radii;
        // The storage of the last lattice is reused: most lattices follow one of the same size.
        diffuse_.resize(positions.size());
        hidden_.resize(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            diffuse_[i] = colourOf(i);
            hidden_[i] = hiddenOf(i) ? 1 : 0;
        }
        Shown();
    }
    void Clear();

    std::size_t Size() const;
    Vec3f Position(std::size_t i) const { return (*positions_)[i]; }
    float Radius(std::size_t i) const { return (*radii_)[i]; }
    Color4f Diffuse(std::size_t i) const { return diffuse_[i]; }
    void SetDiffuse(std::size_t i, Color4f c);
    // A hidden sphere stays in the batch but is not drawn.
    bool Hidden(std::size_t i) const { return hidden_[i] != 0; }
    void SetHidden(std::size_t i, bool hidden);

    // Size() long.
    std::span<const Vec3f> Positions() const;
    std::span<const float> Radii() const;
    // One for each colour given.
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
    // Tells the renderer and the owner that everything changed.
    void Shown();

    const SceneNode& owner_;
    const std::vector<Vec3f>* positions_ = nullptr; // owned elsewhere
    const std::vector<float>* radii_ = nullptr;     // owned elsewhere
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
