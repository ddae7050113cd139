#pragma once

#include <QFrame>

#include <vector>

namespace ui {

// A strip of fixed-size groups. Wide enough, it shows them in one row at the places
// they were given; narrower, each group that would be cut starts a new row below, the
// groups keep their spacing and sizes, and the strip grows by a row's height for each.
// So every control stays in sight without a scroll bar.
class WrappingStrip : public QFrame {
public:
    explicit WrappingStrip(QWidget* parent = nullptr);

    // Adds `group`, a child already placed where it stands in the one-row strip.
    void AddGroup(QWidget& group);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // How far each row is below the last: as far as the lowest group reaches.
    int RowPitch() const;
    void Arrange();

    struct Group {
        QWidget* widget;
        QRect design; // in the one-row strip
    };
    std::vector<Group> groups_;
};

} // namespace ui
