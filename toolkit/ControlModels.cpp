/*
 * Each model stores its new state first and only then emits its signals, so a widget that repaints
 * or a handler that reads the model sees the new value. Refresh drives the bound widget, while the
 * change and click signals drive program logic. The methods named Show on controls stop after the
 * refresh, which lets code mirror a value without triggering that logic again. The timer instead
 * compares a schedule kept in nextDue_ with the injected clock to decide how many steps one event
 * runs.
 */
#include "toolkit/ControlModels.h"

#include <algorithm>

namespace toolkit {

void WindowModel::Show() {
    visible_ = true;
    Refresh(true);
}

void WindowModel::Hide() {
    visible_ = false;
    Refresh();
}

void ViewModel::SetBackground(foundation::Rgb colour) {
    background_ = colour;
    Refresh();
}

void ViewModel::SetVisible(bool visible) {
    visible_ = visible;
    Refresh();
}

void ControlModel::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Refresh();
}

SliderModel::SliderModel(int min, int max, int position, int pageStep)
    : min_(min), max_(max), position_(position), pageStep_(pageStep) {}

void SliderModel::SetPosition(int position) {
    ShowPosition(position);
    onChange_.Emit();
}

void SliderModel::ShowPosition(int position) {
    if (position >= min_ && position <= max_) position_ = position;
    Refresh();
}

void SliderModel::StepBy(int delta) {
    // Clamping comes first because SetPosition drops a position outside the range: at 95 of 0 to
    // 100, a step of 10 lands on 100 instead of staying at 95.
    SetPosition(std::clamp(position_ + delta, min_, max_));
}

void CheckBoxModel::SetChecked(bool checked) {
    // A handler that sets the same state again ends here, so it cannot recurse.
    if (checked == checked_) return;
    checked_ = checked;
    Refresh();
    onClick_.Emit();
}

void CheckBoxModel::ShowChecked(bool checked) {
    checked_ = checked;
    Refresh();
}

void SwitchModel::ShowOn(bool on) {
    on_ = on;
    Refresh(true);
}

void SwitchModel::Click() {
    on_ = !on_;
    Refresh(true);
    onClick_.Emit();
}

void ButtonModel::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Refresh();
}

void ButtonModel::Click() {
    if (Enabled()) onClick_.Emit();
}

void TextModel::SetText(std::string text) {
    text_ = std::move(text);
    Refresh();
}

void SwatchModel::SetColour(foundation::Rgb colour) {
    colour_ = colour;
    Refresh();
}

void SwatchModel::Click() {
    if (Enabled()) onClick_.Emit();
}

// items_ is declared before text_, so it already holds the moved list when text_ reads it. An
// index outside the list, −1 included, makes at() throw std::out_of_range.
ComboBoxModel::ComboBoxModel(std::vector<std::string> items, int index)
    : items_(std::move(items)), index_(index), text_(items_.at(static_cast<std::size_t>(index))) {}

void ComboBoxModel::SetColour(foundation::Rgb colour) {
    hasColour_ = true;
    colour_ = colour;
    Refresh();
}

void ComboBoxModel::Select(int index) {
    index_ = index;
    // An index outside the list is still stored and the handler still runs, but the text stays as
    // it was.
    if (index >= 0 && index < static_cast<int>(items_.size()))
        text_ = items_[static_cast<std::size_t>(index)];
    Refresh();
    onChange_.Emit();
}

void ComboBoxModel::ShowSelection(int index, std::string text) {
    index_ = index;
    text_ = index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(index)]
                                                                  : std::move(text);
    Refresh();
}

void ComboBoxModel::SetText(std::string text) {
    text_ = std::move(text);
    const auto it = std::find(items_.begin(), items_.end(), text_);
    // The match is exact, case included, and the first of equal entries wins; −1 marks text that
    // is not in the list.
    index_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    Refresh();
    onChange_.Emit();
}

void TimerModel::SetEnabled(bool enabled) {
    // Enabling a timer that already runs leaves its schedule alone.
    if (enabled && !enabled_) nextDue_ = clock_.Now() + Period();
    enabled_ = enabled;
    Refresh();
}

void TimerModel::SetInterval(int intervalMs) {
    interval_ = intervalMs;
    nextDue_ = clock_.Now() + Period();
    Refresh();
}

void TimerModel::Tick() {
    if (!enabled_) return;
    // Taken before the handler runs, so steps that fall due during the handlers wait for a later
    // event. With a 10 ms period, a step due at 100 and an event at 135, this call runs four steps
    // and leaves nextDue_ at 140.
    const ClockService::TimePoint arrived = clock_.Now();
    onTimer_.Emit();
    // An interval of 0 ms or less steps once an event.
    if (interval_ <= 0) return;
    // An early event does not move the schedule more than one interval ahead.
    nextDue_ = std::min(nextDue_, arrived) + Period();
    // enabled_ is read again each time because a handler may switch the timer off.
    while (enabled_ && nextDue_ <= arrived) {
        if (clock_.Now() - arrived >= CatchUpBudget) {
            nextDue_ = clock_.Now() + Period();
            return;
        }
        onTimer_.Emit();
        nextDue_ += Period();
    }
}

} // namespace toolkit
