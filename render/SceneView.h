#pragma once

#include "foundation/Rgb.h"

#include <QOpenGLWidget>
#include <Qt>

#include <memory>

namespace scene {
class Scene;
class SceneNode;
} // namespace scene

namespace render {

class SceneRenderer;

// One 3D view of the scene through one camera node. Redraws only when the scene
// or its background changes (no continuous redraw). The scene must outlive the view.
class SceneView : public QOpenGLWidget {
    Q_OBJECT
public:
    // With `multisample` the view draws with 4 samples a pixel, else with one.
    SceneView(scene::Scene& scene, const scene::SceneNode& camera, bool multisample,
              QWidget* parent = nullptr);
    ~SceneView() override;

    foundation::Rgb Background() const { return background_; }
    void SetBackground(foundation::Rgb colour);
    // The view's picture with `scale` times its pixels each way (1 or more), showing
    // the same part of the scene; a null image when the view cannot draw.
    QImage Picture(int scale);

signals:
    void mousePressed(int x, int y, Qt::MouseButtons buttons); // view pixels, y down
    void mouseMoved(int x, int y, Qt::MouseButtons buttons);   // buttons held during the move

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ReleaseRenderer();
    bool multisample_;

    scene::Scene& scene_;
    const scene::SceneNode& camera_;
    foundation::Rgb background_ = foundation::colours::Teal;
    int listenerId_;
    std::unique_ptr<SceneRenderer> renderer_;
};

} // namespace render
