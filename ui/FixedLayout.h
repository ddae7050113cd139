#pragma once

#include <QLabel>
#include <QRect>

// Windows whose controls sit at fixed places, given in pixels of their parent.
namespace ui {

// Names a control (after the model it shows) and puts it at `where`.
template <class Widget> Widget* Place(Widget* widget, const char* name, const QRect& where) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(where);
    return widget;
}

// A plain caption whose top-left corner is `at`, sized to its text.
QLabel* AddLabel(QWidget* parent, const QString& text, QPoint at);

// A caption in the 16-pixel font of the Greek letters and cell axes, drawn in `where`.
QLabel* AddSymbolLabel(QWidget* parent, const QString& text, const QRect& where,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace ui
