#include "ui/SceneViewBinding.h"

#include "render/SceneView.h"

namespace ui {

SceneViewBinding::SceneViewBinding(toolkit::ViewModel& model, render::SceneView& view)
    : QObject(&view), link_(
                          model,
                          [&model, &view](bool) {
                              view.SetBackground(model.Background());
                              // Only a view inside a window follows the visibility: showing
                              // a parentless view would open a window of its own.
                              if (view.parentWidget()) view.setVisible(model.Visible());
                          },
                          [&view] { view.setFocus(Qt::OtherFocusReason); }) {}

} // namespace ui
