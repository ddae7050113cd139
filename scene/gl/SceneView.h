#pragma once

#include <QOpenGLWidget>
#include <Qt>

#include <memory>

namespace core {
class ViewSettings;
}

namespace scene {
class Scene;
class SceneNode;
} // namespace scene

namespace scene::gl {

class SceneRenderer;

// One 3D view of the scene through one camera node. Redraws only when the scene
// or its view settings change (no continuous redraw). The scene and the
// settings must outlive the view.
class SceneView : public QOpenGLWidget {
    Q_OBJECT
public:
    // With `multisample` the view draws with 4 samples a pixel, else with one.
    SceneView(scene::Scene& scene, const scene::SceneNode& camera, core::ViewSettings& settings,
              bool multisample, QWidget* parent = nullptr);
    ~SceneView() override;

signals:
    void mousePressed(int x, int y, Qt::MouseButtons buttons); // view pixels, y down
    void mouseMoved(int x, int y, Qt::MouseButtons buttons);   // buttons held during the move

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void FollowSettings();
    void ReleaseRenderer();

    scene::Scene& scene_;
    const scene::SceneNode& camera_;
    core::ViewSettings& settings_;
    int listenerId_;
    std::unique_ptr<SceneRenderer> renderer_;
};

} // namespace scene::gl
