#pragma once

#include <QWidget>

namespace ui {

// Two stacked buttons, the upper with a small black triangle pointing up, the
// lower with one pointing down. A click on a half (press and release on it)
// emits upClicked or downClicked.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {17, 23}; }

signals:
    void upClicked();
    void downClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Half { None, Up, Down };
    Half HalfAt(const QPoint& point) const;
    QRect HalfRect(Half half) const;

    Half pressed_ = Half::None;
};

} // namespace ui
