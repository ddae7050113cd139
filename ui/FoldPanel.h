#pragma once

#include <QWidget>

class QScrollArea;
class QToolButton;

namespace ui {

// A side panel that the user can fold away to a narrow bar and unfold again
// with the arrow on that bar. Its body has a fixed width and holds the panel's
// controls at fixed places; when the window is lower than the body's height, the
// body scrolls up and down instead of being cut. It starts unfolded.
class FoldPanel : public QWidget {
public:
    FoldPanel(int bodyWidth, int bodyHeight, QWidget* parent = nullptr);

    QWidget& Body() { return *body_; }
    bool Folded() const;
    void SetFolded(bool folded);

private:
    QWidget* body_;
    QScrollArea* scroller_;
    QToolButton* grip_;
};

} // namespace ui
