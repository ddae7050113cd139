#include "render/SceneView.h"

#include "render/SceneRenderer.h"
#include "scene/Scene.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

namespace render {

SceneView::SceneView(scene::Scene& scene, const scene::SceneNode& camera, bool multisample, QWidget* parent)
    : QOpenGLWidget(parent), multisample_(multisample), scene_(scene), camera_(camera) {
    QSurfaceFormat surface = format();
    surface.setSamples(multisample ? 4 : 0);
    setFormat(surface);
    listenerId_ = scene_.AddChangeListener([this] { update(); });
}

SceneView::~SceneView() {
    scene_.RemoveChangeListener(listenerId_);
    ReleaseRenderer();
    // The base class destroys the context after this destructor; its notice must not reach us then.
    if (context()) disconnect(context(), nullptr, this, nullptr);
}

void SceneView::SetBackground(foundation::Rgb colour) {
    background_ = colour;
    update();
}

QImage SceneView::Picture(int scale) {
    if (scale <= 1) return grabFramebuffer();
    makeCurrent();
    QImage picture;
    if (renderer_) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(multisample_ ? 4 : 0);
        // The same camera at a higher pixel ratio: the same picture, with more pixels.
        const double ratio = devicePixelRatioF() * scale;
        QOpenGLFramebufferObject target(size() * ratio, format);
        target.bind();
        renderer_->Render(scene_.Root(), camera_, size(), ratio, background_);
        picture = target.toImage();
        target.release();
    }
    doneCurrent();
    return picture;
}

void SceneView::ReleaseRenderer() {
    if (!renderer_) return;
    makeCurrent();
    renderer_.reset();
    doneCurrent();
}

void SceneView::initializeGL() {
    // A view moved to another window gets a new context: free the old one's resources first.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &SceneView::ReleaseRenderer,
            Qt::UniqueConnection);
    renderer_ = SceneRenderer::Create();
    if (!renderer_) qWarning("EwaldLab: the 3D views need OpenGL 2.1 with the compatibility profile");
}

void SceneView::paintGL() {
    scene_.TakeChanges();
    if (renderer_) renderer_->Render(scene_.Root(), camera_, size(), devicePixelRatioF(), background_);
}

void SceneView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mousePressed(p.x(), p.y(), event->buttons());
}

void SceneView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y(), event->buttons());
}

} // namespace render
