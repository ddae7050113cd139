#pragma once

#include "controllers/HoverReadout.h"
#include "ui/ViewConnection.h"

#include <QLabel>

namespace ui {

// The hover read-out of a view: a small boxed label beside the mouse, inside
// its parent view, shown while its model has something to say.
class ReflectionLabel : public QLabel {
    Q_OBJECT
public:
    ReflectionLabel(controllers::HoverReadout& model, QWidget& view);

private:
    void Follow();

    controllers::HoverReadout& model_;
    ViewConnection link_;
};

} // namespace ui
