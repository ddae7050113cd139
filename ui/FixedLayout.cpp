/*
 * Makes captions for windows that place their controls by hand.
 */
#include "ui/FixedLayout.h"

namespace ui {

QLabel* AddLabel(QWidget* parent, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    // No layout sizes the label, so it takes the size of its text here.
    label->adjustSize();
    label->move(at);
    return label;
}

QLabel* AddSymbolLabel(QWidget* parent, const QString& text, const QRect& where, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setGeometry(where);
    return label;
}

} // namespace ui
