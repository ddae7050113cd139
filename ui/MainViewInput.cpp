/*
 * Turns Qt events on the main view into calls on the reflection picker and the navigation. An
 * event filter sees them before the view does: moves with no button held hover, a left click
 * without a drag picks, and the wheel and some keys move the camera. Hovers and picks take a fresh
 * Projection, since it is a snapshot. A change of the scene or of the view's size makes a pinned
 * read-out follow.
 */
#include "ui/MainViewInput.h"

#include "render/CameraProjection.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace ui {

MainViewInput::MainViewInput(QWidget& view, scene::Scene& scene, const scene::SceneNode& camera,
                             controllers::ReflectionPicker& picker, controllers::Navigation& navigation)
    : QObject(&view), view_(view), scene_(scene),
      // The scene tells of the first change of many: the read-out follows once they are all made.
      sceneListener_(scene.AddChangeListener([this] {
          // This object is the context of the queued call, so Qt drops the call if the object is
          // destroyed first.
          QMetaObject::invokeMethod(
              this, [this] { picker_.FollowPinned(Projection()); }, Qt::QueuedConnection);
      })),
      camera_(camera), picker_(picker), navigation_(navigation) {
    // Without tracking, Qt sends moves only while a button is held, and the hover branch would not
    // run.
    view.setMouseTracking(true);
    view.setFocusPolicy(Qt::StrongFocus);
    view.installEventFilter(this);
}

MainViewInput::~MainViewInput() {
    // The listener captures this object, so it must not stay in the scene after it.
    scene_.RemoveChangeListener(sceneListener_);
}

controllers::ViewProjection MainViewInput::Projection() const {
    const int width = view_.width(), height = view_.height();
    const render::CameraProjection camera = render::CameraProjection::Of(camera_, width, height);
    // Camera and size are copied into the function, which therefore goes stale once either
    // changes.
    return {[camera, width, height](scene::Vec3d world) { return camera.ToPixels(world, width, height); },
            camera.PixelsPerUnit};
}

bool MainViewInput::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        dragged_ = false;
        // False lets the view handle the event too, which its own signals for drags need.
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        // One move off the press point makes a drag: from (100, 80) to (101, 80) and back no
        // longer picks on release.
        if (mouse->buttons() == Qt::NoButton)
            picker_.HoverView(Projection(), p.x(), p.y());
        else if (p != pressedAt_)
            dragged_ = true;
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !dragged_) {
            const QPoint p = mouse->position().toPoint();
            picker_.ClickView(Projection(), p.x(), p.y());
        }
        return false;
    }
    case QEvent::Leave:
        picker_.viewReadout.Leave();
        return false;
    case QEvent::Resize:
        picker_.FollowPinned(Projection());
        return false;
    case QEvent::Wheel:
        // Qt counts 120 to a wheel notch, so 240 gives 2.0 and -60 gives -0.5.
        navigation_.Wheel(static_cast<QWheelEvent*>(event)->angleDelta().y() / 120.0);
        return true;
    case QEvent::KeyPress:
        return OnKey(static_cast<QKeyEvent*>(event)->key());
    default:
        return false;
    }
}

bool MainViewInput::OnKey(int key) {
    switch (key) {
    case Qt::Key_Home:
        navigation_.ResetView();
        return true;
    case Qt::Key_Left:
        navigation_.TurnBy(-ArrowKeyPixels, 0);
        return true;
    case Qt::Key_Right:
        navigation_.TurnBy(ArrowKeyPixels, 0);
        return true;
    case Qt::Key_Up:
        navigation_.TurnBy(0, -ArrowKeyPixels);
        return true;
    case Qt::Key_Down:
        navigation_.TurnBy(0, ArrowKeyPixels);
        return true;
    default:
        return false;
    }
}

} // namespace ui
