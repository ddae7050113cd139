#pragma once

namespace render {

// OpenGL 2.1 compatibility profile, 24-bit depth, 4 samples, no vertical sync.
// Must be set before the QApplication exists.
void SetDefaultSurfaceFormat();

} // namespace render
