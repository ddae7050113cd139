#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QPushButton>
#include <QToolButton>

namespace ui {

// A button showing a toolkit::ButtonModel's caption, enabled state and hint; a click
// clicks the model.
template <class Base> class ModelButton : public Base {
public:
    explicit ModelButton(toolkit::ButtonModel& model, QWidget* parent = nullptr)
        : Base(parent), model_(model), link_(FollowModel(model, *this, [this] { ShowModel(); })) {
        QObject::connect(this, &Base::clicked, this, [this] { model_.Click(); });
    }

    // Underlines the first letter of whatever caption the model gives, so that Alt with
    // that letter clicks the button ("GO!" and "STOP!" alike).
    void UnderlineFirstLetter() {
        mnemonic_ = true;
        ShowModel();
    }

private:
    void ShowModel() {
        const QString caption = QString::fromStdString(model_.Caption());
        this->setText(mnemonic_ && !caption.isEmpty() ? QLatin1Char('&') + caption : caption);
        ShowControlState(*this, model_);
    }

    toolkit::ButtonModel& model_;
    bool mnemonic_ = false;
    ViewConnection link_;
};

using PushButton = ModelButton<QPushButton>;

// A flat speed button: no frame until the mouse is over it, never takes the focus.
class SpeedButton : public ModelButton<QToolButton> {
public:
    explicit SpeedButton(toolkit::ButtonModel& model, QWidget* parent = nullptr)
        : ModelButton(model, parent) {
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
    }
};

} // namespace ui
