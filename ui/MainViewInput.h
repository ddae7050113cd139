#pragma once

#include "controllers/Navigation.h"
#include "controllers/ReflectionPicker.h"
#include "scene/Scene.h"

#include <QObject>
#include <QPoint>

namespace ui {

// The main view's input beyond the drags: the reflection under the mouse and a
// click that pins it, the wheel that moves the camera, Home that resets the
// view and the arrow keys that turn it.
class MainViewInput : public QObject {
    Q_OBJECT
public:
    // One arrow key press turns the view as a drag of this many pixels does.
    static constexpr int ArrowKeyPixels = 10;

    // A pinned read-out follows its point whenever `scene` changes.
    MainViewInput(QWidget& view, scene::Scene& scene, const scene::SceneNode& camera,
                  controllers::ReflectionPicker& picker, controllers::Navigation& navigation);
    ~MainViewInput() override;

    // How the view's camera pictures a world point now.
    controllers::ViewProjection Projection() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnKey(int key);

    QWidget& view_;
    scene::Scene& scene_;
    int sceneListener_;
    const scene::SceneNode& camera_;
    controllers::ReflectionPicker& picker_;
    controllers::Navigation& navigation_;
    QPoint pressedAt_;
    bool dragged_ = false;
};

} // namespace ui
