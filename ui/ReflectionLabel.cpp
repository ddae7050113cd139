/*
 * Keeps a small label beside the mouse for as long as the hover model is shown. Each change of the
 * model runs Follow, which hides the label or sets its text, size and place afresh.
 */
#include "ui/ReflectionLabel.h"

#include <algorithm>

namespace ui {
namespace {
constexpr int OffsetFromMouse = 14; // pixels right of and below the mouse
} // namespace

ReflectionLabel::ReflectionLabel(toolkit::HoverReadout& model, QWidget& view, QWidget& host)
    : QLabel(&host), model_(model), view_(view), link_(model, [this](bool) { Follow(); }) {
    setObjectName(QStringLiteral("reflectionLabel"));
    // Without this the label would take mouse events meant for the view beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMargin(3);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 225));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

void ReflectionLabel::Follow() {
    if (!model_.Shown()) {
        hide();
        return;
    }
    setText(QString::fromStdString(model_.Text()));
    // The clamping below uses the label's size, so it must first fit the new text.
    adjustSize();
    // Beside the mouse, kept inside the view.
    const int x = std::clamp(model_.X() + OffsetFromMouse, 0, std::max(view_.width() - width(), 0));
    // In a view 300 high, a label 20 high with the mouse at 290 would start at 304 and is held at
    // 280. The inner max keeps the upper bound from going negative when the label is larger than
    // the view.
    const int y = std::clamp(model_.Y() + OffsetFromMouse, 0, std::max(view_.height() - height(), 0));
    // The position is in view pixels but move() expects the parent's, so the host must be the view
    // or one of its ancestors.
    move(view_.mapTo(parentWidget(), QPoint(x, y)));
    show();
    raise();
}

} // namespace ui
