#pragma once

#include "platform/ControlModels.h"
#include "platform/ViewConnection.h"

#include <QCheckBox>
#include <QRadioButton>

#include <functional>

namespace platform {

// A check box or radio button showing a CheckBoxModel. A click does not change
// the button itself: it runs `onClick` (by default the model's Click), and the
// button then shows whatever state the model holds.
template <class Base> class CheckButton : public Base {
public:
    CheckButton(CheckBoxModel& model, const QString& caption, std::function<void()> onClick,
                QWidget* parent = nullptr)
        : Base(caption, parent), model_(model), onClick_(std::move(onClick)),
          link_(FollowModel(model, *this, [this] {
              this->setChecked(model_.Checked());
              ShowControlState(*this, model_);
          })) {
        // The models keep radio buttons exclusive; Qt must not do it behind their back.
        this->setAutoExclusive(false);
    }
    CheckButton(CheckBoxModel& model, const QString& caption, QWidget* parent = nullptr)
        : CheckButton(
              model, caption, [&model] { model.Click(); }, parent) {}

protected:
    void nextCheckState() override {
        onClick_();
        this->setChecked(model_.Checked());
    }

private:
    CheckBoxModel& model_;
    std::function<void()> onClick_;
    ViewConnection link_;
};

using CheckBox = CheckButton<QCheckBox>;
using RadioButton = CheckButton<QRadioButton>;

} // namespace platform
