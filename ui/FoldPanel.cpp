/*
 * Puts a scrolling body and a narrow grip side by side and folds the panel by hiding the scroller.
 * The scroller's hidden flag is itself the folded state, so no second flag has to be kept in step.
 */
#include "ui/FoldPanel.h"

#include "ui/OneWayScroller.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace ui {
namespace {
constexpr int GripWidth = 10; // pixels

QWidget* MakeBody(int width, int height) {
    auto* body = new QWidget;
    body->setFixedWidth(width);
    body->setMinimumHeight(height);
    return body;
}

// The body scrolls up and down when the panel is lower than it.
QScrollArea* MakeScroller(QWidget* body, QWidget* panel) {
    auto* scroller = new OneWayScroller(Qt::Vertical, body, panel);
    scroller->setObjectName(QStringLiteral("sidePanelScroller"));
    return scroller;
}

} // namespace

// The members are built in the order of their declaration, so the body exists when the scroller
// takes it.
FoldPanel::FoldPanel(int bodyWidth, int bodyHeight, QWidget* parent)
    : QWidget(parent), body_(MakeBody(bodyWidth, bodyHeight)), scroller_(MakeScroller(body_, this)),
      grip_(new QToolButton(this)) {
    grip_->setFixedWidth(GripWidth);
    grip_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grip_->setAutoRaise(true);
    // A click on the grip leaves the keyboard focus in the field that had it.
    grip_->setFocusPolicy(Qt::NoFocus);
    connect(grip_, &QToolButton::clicked, this, [this] { SetFolded(!Folded()); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroller_);
    layout->addWidget(grip_);
    SetFolded(false);
}

bool FoldPanel::Folded() const {
    // Asks for the explicit hiding, as isVisible would also be false while the whole window is not
    // shown.
    return scroller_->isHidden();
}

void FoldPanel::SetFolded(bool folded) {
    scroller_->setHidden(folded);
    grip_->setArrowType(folded ? Qt::RightArrow : Qt::LeftArrow);
    grip_->setToolTip(folded ? QStringLiteral("Show the panel") : QStringLiteral("Hide the panel"));
}

} // namespace ui
