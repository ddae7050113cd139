#include "ui/FoldPanel.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace ui {
namespace {
constexpr int GripWidth = 10; // pixels

// Scrolls the body up and down; its scroll bar takes room only while it is needed.
class BodyScroller : public QScrollArea {
public:
    BodyScroller(QWidget* body, QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("sidePanelScroller"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        setWidget(body);
        FitWidth();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        FitWidth();
    }

private:
    void FitWidth() {
        const bool low = height() < widget()->minimumHeight();
        setFixedWidth(widget()->minimumWidth() + (low ? verticalScrollBar()->sizeHint().width() : 0));
    }
};

QWidget* MakeBody(int width, int height) {
    auto* body = new QWidget;
    body->setFixedWidth(width);
    body->setMinimumHeight(height);
    return body;
}

} // namespace

FoldPanel::FoldPanel(int bodyWidth, int bodyHeight, QWidget* parent)
    : QWidget(parent), body_(MakeBody(bodyWidth, bodyHeight)), scroller_(new BodyScroller(body_, this)),
      grip_(new QToolButton(this)) {
    grip_->setFixedWidth(GripWidth);
    grip_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grip_->setAutoRaise(true);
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
    return scroller_->isHidden();
}

void FoldPanel::SetFolded(bool folded) {
    scroller_->setHidden(folded);
    grip_->setArrowType(folded ? Qt::RightArrow : Qt::LeftArrow);
    grip_->setToolTip(folded ? QStringLiteral("Show the panel") : QStringLiteral("Hide the panel"));
}

} // namespace ui
