#pragma once

#include <QOpenGLFunctions_2_1>

namespace render {

// The fixed-function OpenGL 2.1 entry points of the current context.
using GlFunctions = QOpenGLFunctions_2_1;

} // namespace render
