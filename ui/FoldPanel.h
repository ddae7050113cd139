#pragma once

#include <QWidget>

class QToolButton;

namespace ui {

// A side panel that the user can fold away to a narrow bar and unfold again
// with the arrow on that bar. Its body has a fixed width and holds the panel's
// controls at fixed places. It starts unfolded.
class FoldPanel : public QWidget {
public:
    explicit FoldPanel(int bodyWidth, QWidget* parent = nullptr);

    QWidget& Body() { return *body_; }
    bool Folded() const;
    void SetFolded(bool folded);

private:
    QWidget* body_;
    QToolButton* grip_;
};

} // namespace ui
