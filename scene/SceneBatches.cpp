#include "scene/SceneBatches.h"

#include "scene/SceneNode.h"

namespace scene {

void SphereBatch::Reserve(std::size_t n) {
    position_.reserve(n);
    radius_.reserve(n);
    diffuse_.reserve(n);
    hidden_.reserve(n);
}

std::size_t SphereBatch::Add(Vec3f position, float radius, Color4f diffuse, bool hidden) {
    position_.push_back(position);
    radius_.push_back(radius);
    diffuse_.push_back(diffuse);
    hidden_.push_back(hidden ? 1 : 0);
    ++geometryRevision_;
    ++colourRevision_;
    owner_.Changed();
    return position_.size() - 1;
}

void SphereBatch::Clear() {
    // Release the memory too: a lattice can be hundreds of thousands of spheres.
    std::vector<Vec3f>().swap(position_);
    std::vector<float>().swap(radius_);
    std::vector<Color4f>().swap(diffuse_);
    std::vector<std::uint8_t>().swap(hidden_);
    ++geometryRevision_;
    ++colourRevision_;
    owner_.Changed();
}

void SphereBatch::SetDiffuse(std::size_t i, Color4f c) {
    if (diffuse_[i] == c) return;
    diffuse_[i] = c;
    ++colourRevision_;
    owner_.Changed();
}

void SphereBatch::SetHidden(std::size_t i, bool hidden) {
    if (Hidden(i) == hidden) return;
    hidden_[i] = hidden ? 1 : 0;
    ++geometryRevision_;
    owner_.Changed();
}

Vec3f SphereBatch::WorldPosition(std::size_t i) const {
    return owner_.LocalToWorld().ApplyPoint(Vec3d(position_[i])).ToFloat();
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
