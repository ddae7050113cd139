#pragma once

#include "toolkit/HoverReadout.h"
#include "ui/ViewConnection.h"

#include <QLabel>

namespace ui {

// The hover read-out of a view: a small boxed label beside the mouse, inside
// the view, shown while its model has something to say. It lies on `host`,
// the view itself or, for a 3D view, which draws over its own children in
// pictures taken of it, the widget that holds the view.
class ReflectionLabel : public QLabel {
    Q_OBJECT
public:
    ReflectionLabel(toolkit::HoverReadout& model, QWidget& view, QWidget& host);

private:
    void Follow();

    toolkit::HoverReadout& model_;
    QWidget& view_;
    ViewConnection link_;
};

} // namespace ui
