/*
 * Draws coloured line segments grouped by whole device-pixel width, since the line width can
 * change only between draw calls. Draw sorts the vertices when the batch, its revision or the
 * pixel ratio differs from the last sort, and otherwise reuses them. The caller must have the
 * vertex array enabled, because Draw sets its pointer but does not switch it on.
 */
#include "render/LineBatchRenderer.h"

#include <algorithm>
#include <cmath>

namespace render {

LineBatchRenderer::LineBatchRenderer(GlFunctions& gl) : gl_(gl) {
    float range[2] = {1, 1};
    gl_.glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    maxWidth_ = std::max(1, static_cast<int>(range[1]));
}

int LineBatchRenderer::DeviceWidth(float width, double pixelRatio) const {
    const double w = width * pixelRatio;
    // Written as a negation so that a NaN width also ends up as 1. Every result lies in 1 to
    // maxWidth_, which keeps the table indices in range.
    if (!(w >= 1)) return 1;
    if (w >= maxWidth_) return maxWidth_;
    return static_cast<int>(std::lrint(w));
}

void LineBatchRenderer::SortByWidth(const scene::LineBatch& batch, double pixelRatio) {
    const auto& segments = batch.Segments();
    // Counting sort by width: widthStart_[w] is where the vertices of width w begin.
    widthStart_.assign(static_cast<std::size_t>(maxWidth_) + 2, 0);
    // Counts go one slot above their width so that the running sum leaves each width's start in
    // its own slot. With maxWidth_ 3, two segments of width 1 and one of width 3 give 0 0 4 0 2,
    // which sums to 0 0 4 4 6: width 3 occupies vertices 4 and 5.
    for (const scene::LineSegment& s : segments)
        widthStart_[static_cast<std::size_t>(DeviceWidth(s.Width, pixelRatio)) + 1] += 2;
    for (std::size_t w = 1; w < widthStart_.size(); ++w)
        widthStart_[w] += widthStart_[w - 1];
    vertices_.resize(2 * segments.size());
    // The cursors advance as vertices are placed, while widthStart_ must stay intact for Draw.
    widthCursor_.assign(widthStart_.begin(), widthStart_.end() - 1);
    for (const scene::LineSegment& s : segments) {
        int& at = widthCursor_[static_cast<std::size_t>(DeviceWidth(s.Width, pixelRatio))];
        const scene::Color4f c = s.Colour;
        vertices_[static_cast<std::size_t>(at++)] = {{s.A.x, s.A.y, s.A.z}, {c.r, c.g, c.b, c.a}};
        vertices_[static_cast<std::size_t>(at++)] = {{s.B.x, s.B.y, s.B.z}, {c.r, c.g, c.b, c.a}};
    }
    // The address serves only for comparison and is not dereferenced later.
    sortedBatch_ = &batch;
    sortedRevision_ = batch.Revision();
    sortedPixelRatio_ = pixelRatio;
}

void LineBatchRenderer::Draw(const scene::LineBatch& batch, double pixelRatio) {
    if (batch.Size() == 0) return;
    if (sortedBatch_ != &batch || sortedRevision_ != batch.Revision() || sortedPixelRatio_ != pixelRatio)
        SortByWidth(batch, pixelRatio);

    gl_.glDisable(GL_LIGHTING);
    // Multisampled wide lines cost a software rasteriser about ten times as much
    // as plain ones, for edges that look the same at their widths.
    gl_.glDisable(GL_MULTISAMPLE);
    // With no buffer bound, OpenGL takes the pointers below as client memory instead of offsets.
    gl_.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl_.glDisableClientState(GL_NORMAL_ARRAY);
    gl_.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl_.glEnableClientState(GL_COLOR_ARRAY);
    gl_.glVertexPointer(3, GL_FLOAT, sizeof(Vertex), vertices_.data()->position);
    gl_.glColorPointer(4, GL_FLOAT, sizeof(Vertex), vertices_.data()->colour);
    for (int w = 1; w <= maxWidth_; ++w) {
        const int first = widthStart_[static_cast<std::size_t>(w)];
        const int count = widthStart_[static_cast<std::size_t>(w) + 1] - first;
        if (count == 0) continue;
        gl_.glLineWidth(static_cast<float>(w));
        gl_.glDrawArrays(GL_LINES, first, count);
    }
    // These states are switched on regardless of how they were before the call.
    gl_.glDisableClientState(GL_COLOR_ARRAY);
    gl_.glEnableClientState(GL_NORMAL_ARRAY);
    gl_.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl_.glEnable(GL_LIGHTING);
    gl_.glEnable(GL_MULTISAMPLE);
}

} // namespace render
