#include "ui/FoldPanel.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace ui {
namespace {
constexpr int GripWidth = 10; // pixels
}

FoldPanel::FoldPanel(int bodyWidth, QWidget* parent)
    : QWidget(parent), body_(new QWidget(this)), grip_(new QToolButton(this)) {
    body_->setFixedWidth(bodyWidth);
    grip_->setFixedWidth(GripWidth);
    grip_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grip_->setAutoRaise(true);
    grip_->setFocusPolicy(Qt::NoFocus);
    connect(grip_, &QToolButton::clicked, this, [this] { SetFolded(!Folded()); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(body_);
    layout->addWidget(grip_);
    SetFolded(false);
}

bool FoldPanel::Folded() const {
    return body_->isHidden();
}

void FoldPanel::SetFolded(bool folded) {
    body_->setHidden(folded);
    grip_->setArrowType(folded ? Qt::RightArrow : Qt::LeftArrow);
    grip_->setToolTip(folded ? QStringLiteral("Show the panel") : QStringLiteral("Hide the panel"));
}

} // namespace ui
