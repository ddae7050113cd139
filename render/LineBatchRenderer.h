#pragma once

#include "render/GlFunctions.h"
#include "scene/SceneBatches.h"

#include <vector>

namespace render {

// Draws line batches unlit in their colours, one glDrawArrays per line width:
// widths are rounded to whole pixels, as OpenGL draws lines without smoothing.
class LineBatchRenderer {
public:
    explicit LineBatchRenderer(GlFunctions& gl);

    // The batch's frame must be loaded as the model-view matrix; widths are in
    // view pixels, each drawn as pixelRatio device pixels.
    void Draw(const scene::LineBatch& batch, double pixelRatio);

private:
    struct Vertex {
        float position[3];
        float colour[4];
    };
    int DeviceWidth(float width, double pixelRatio) const;
    void SortByWidth(const scene::LineBatch& batch, double pixelRatio);

    GlFunctions& gl_;
    int maxWidth_; // device pixels
    // Kept from frame to frame while the lines stay: the vertices sorted by
    // width, and where each width starts.
    std::vector<Vertex> vertices_;
    std::vector<int> widthStart_, widthCursor_;
    const scene::LineBatch* sortedBatch_ = nullptr;
    std::uint64_t sortedRevision_ = 0;
    double sortedPixelRatio_ = 0;
};

} // namespace render
