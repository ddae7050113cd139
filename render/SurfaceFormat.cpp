/*
 * Fills in one surface format and installs it as Qt's default, which windows and contexts created
 * later take unless given their own.
 */
#include "render/SurfaceFormat.h"

#include <QSurfaceFormat>

namespace render {

void SetDefaultSurfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setSamples(4);
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
}

} // namespace render
