#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

// Input delivered straight to one widget, as the window system would after hit-testing.
namespace widgetevents {

inline void Mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                  Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

inline void Press(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(widget, QEvent::MouseButtonPress, at, button, button);
}

inline void Move(QWidget& widget, QPoint at, Qt::MouseButtons held) {
    Mouse(widget, QEvent::MouseMove, at, Qt::NoButton, held);
}

inline void Release(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

inline void Click(QWidget& widget, QPoint at) {
    Press(widget, at);
    Release(widget, at);
}

inline void Key(QWidget& widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Types `text` over the whole content of a field, as the user would after selecting it.
inline void Retype(QLineEdit& field, const QString& text) {
    field.selectAll();
    QTest::keyClicks(&field, text);
}

} // namespace widgetevents
