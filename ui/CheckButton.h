#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QCheckBox>
#include <QRadioButton>

#include <functional>

namespace ui {

// A check box or radio button showing a toolkit::CheckBoxModel. A click does not change
// the button itself: it runs `onClick` (by default the model's Click), and the
// button then shows whatever state the model holds.
template <class Base> class CheckButton : public Base {
public:
    CheckButton(toolkit::CheckBoxModel& model, const QString& caption, std::function<void()> onClick,
                QWidget* parent = nullptr)
        : Base(caption, parent), model_(model), onClick_(std::move(onClick)),
          link_(FollowModel(model, *this, [this] {
              this->setChecked(model_.Checked());
              ShowControlState(*this, model_);
          })) {
        // The models keep radio buttons exclusive; Qt must not do it behind their back.
        this->setAutoExclusive(false);
    }
    CheckButton(toolkit::CheckBoxModel& model, const QString& caption, QWidget* parent = nullptr)
        : CheckButton(
              model, caption, [&model] { model.Click(); }, parent) {}

protected:
    void nextCheckState() override {
        onClick_();
        this->setChecked(model_.Checked());
    }

private:
    toolkit::CheckBoxModel& model_;
    std::function<void()> onClick_;
    ViewConnection link_;
};

using CheckBox = CheckButton<QCheckBox>;
using RadioButton = CheckButton<QRadioButton>;

} // namespace ui
