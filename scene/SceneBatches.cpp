/*
 * Keeps the per-sphere state and the line list that renderers draw from. Each effective change
 * raises a revision number and then notifies the owner node, so buffers are rebuilt only when
 * needed.
 */
#include "scene/SceneBatches.h"

#include "scene/SceneNode.h"

#include <algorithm>

namespace scene {

void SphereBatch::Shown() {
    ++geometryRevision_;
    ++colourRevision_;
    owner_.Changed();
}

void SphereBatch::Clear() {
    positions_ = nullptr;
    radii_ = nullptr;
    // Release the memory too: a lattice can be hundreds of thousands of spheres.
    std::vector<Color4f>().swap(diffuse_);
    std::vector<std::uint8_t>().swap(hidden_);
    ++geometryRevision_;
    ++colourRevision_;
    owner_.Changed();
}

// The borrowed arrays can be refilled to another length before the next Show. With 80 positions
// but 100 colours the batch counts 80, which keeps the spans within bounds.
std::size_t SphereBatch::Size() const {
    if (!positions_ || !radii_) return 0;
    return std::min({positions_->size(), radii_->size(), diffuse_.size()});
}

std::span<const Vec3f> SphereBatch::Positions() const {
    return positions_ ? std::span(*positions_).first(Size()) : std::span<const Vec3f>();
}

std::span<const float> SphereBatch::Radii() const {
    return radii_ ? std::span(*radii_).first(Size()) : std::span<const float>();
}

void SphereBatch::SetDiffuse(std::size_t i, Color4f c) {
    if (diffuse_[i] == c) return;
    diffuse_[i] = c;
    ++colourRevision_;
    owner_.Changed();
}

// Counts as a geometry change, not a colour one. An unchanged flag returns early and causes no
// rebuild.
void SphereBatch::SetHidden(std::size_t i, bool hidden) {
    if (Hidden(i) == hidden) return;
    hidden_[i] = hidden ? 1 : 0;
    ++geometryRevision_;
    owner_.Changed();
}

Vec3f SphereBatch::WorldPosition(std::size_t i) const {
    return owner_.LocalToWorld().ApplyPoint(Vec3d(Position(i))).ToFloat();
}

void LineBatch::Add(const LineSegment& line) {
    lines_.push_back(line);
    ++revision_;
    owner_.Changed();
}

void LineBatch::Clear() {
    lines_.clear();
    ++revision_;
    owner_.Changed();
}

} // namespace scene
