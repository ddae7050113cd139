#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QObject>

namespace render {
class SceneView;
}

namespace ui {

// Keeps a 3D view following its model: the background colour, whether it is
// shown, and the keyboard focus when the model asks for it. Owned by the view.
class SceneViewBinding : public QObject {
public:
    SceneViewBinding(toolkit::ViewModel& model, render::SceneView& view);

private:
    ViewConnection link_;
};

} // namespace ui
