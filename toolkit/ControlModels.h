#pragma once

#include "foundation/Rgb.h"
#include "foundation/Signal.h"
#include "toolkit/Services.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Models of the window controls: the behaviour the program relies on, without
// any widget. The widgets show a model and forward user input to it; the
// command-line tool drives the same models directly. Every handler setter
// (OnChange, OnClick, OnTimer …) adds a handler to those already there.
namespace toolkit {

// Lets widgets follow a model. `immediate` asks for a repaint at once rather
// than at the next paint event.
class ViewLink {
public:
    foundation::Signal<bool>& Refreshed() { return refreshed_; }
    void Refresh(bool immediate = false) const { refreshed_.Emit(immediate); }
    // Asks the widget to take the keyboard focus.
    foundation::Signal<>& FocusRequested() { return focusRequested_; }
    void RequestFocus() const { focusRequested_.Emit(); }

private:
    foundation::Signal<bool> refreshed_;
    foundation::Signal<> focusRequested_;
};

// A secondary window: a single instance that is only shown and hidden.
class WindowModel : public ViewLink {
public:
    bool Visible() const { return visible_; }
    // Shows the window, or brings it to the front when it is shown already.
    void Show();
    void Hide();

private:
    bool visible_ = false;
};

// A 3D view: its background colour and whether it is shown.
class ViewModel : public ViewLink {
public:
    foundation::Rgb Background() const { return background_; }
    void SetBackground(foundation::Rgb colour);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

private:
    foundation::Rgb background_ = foundation::colours::Teal;
    bool visible_ = true;
};

// A plain control: enabled state and hint.
class ControlModel : public ViewLink {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }

private:
    bool enabled_ = true;
    std::string hint_;
};

// A slider. Setting the position runs the change handler every time, also when
// the position does not change; a position outside the range is ignored but the
// handler still runs, with the old position.
class SliderModel : public ControlModel {
public:
    SliderModel(int min, int max, int position, int pageStep);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int PageStep() const { return pageStep_; }
    void SetPosition(int position);
    // Moves the thumb to show a value set elsewhere, without running the change
    // handler; a position outside the range is ignored, as SetPosition ignores it.
    void ShowPosition(int position);
    // Keyboard and track steps: the position moved by delta, clamped to the range.
    void StepBy(int delta);
    void OnChange(std::function<void()> handler) { onChange_.Connect(std::move(handler)); }

private:
    int min_, max_, position_, pageStep_;
    foundation::Signal<> onChange_;
};

// A check box or radio button. Changing the state, by the user or by code, runs
// the click handler; setting the state it already has does nothing.
class CheckBoxModel : public ControlModel {
public:
    explicit CheckBoxModel(bool checked = false) : checked_(checked) {}
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // Shows a state set elsewhere, without running the click handler.
    void ShowChecked(bool checked);
    void Click() { SetChecked(!checked_); }
    void OnClick(std::function<void()> handler) { onClick_.Connect(std::move(handler)); }

private:
    bool checked_;
    foundation::Signal<> onClick_;
};

// A two-state switch: pressing it flips the state, then runs the click handler.
class SwitchModel : public ControlModel {
public:
    bool On() const { return on_; }
    void Click();
    // Shows a state set elsewhere, without running the click handler.
    void ShowOn(bool on);
    void OnClick(std::function<void()> handler) { onClick_.Connect(std::move(handler)); }

private:
    bool on_ = false;
    foundation::Signal<> onClick_;
};

// A push button with a caption that the program may change.
class ButtonModel : public ControlModel {
public:
    explicit ButtonModel(std::string caption) : caption_(std::move(caption)) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // Runs the handler when enabled.
    void Click();
    void OnClick(std::function<void()> handler) { onClick_.Connect(std::move(handler)); }

private:
    std::string caption_;
    foundation::Signal<> onClick_;
};

// A caption shown by a label or a read-out panel.
class TextModel : public ControlModel {
public:
    explicit TextModel(std::string text = {}) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }
    void SetText(std::string text);

private:
    std::string text_;
};

// A colour swatch panel that takes a click.
class SwatchModel : public ControlModel {
public:
    explicit SwatchModel(foundation::Rgb colour) : colour_(colour) {}
    foundation::Rgb Colour() const { return colour_; }
    void SetColour(foundation::Rgb colour);
    void Click();
    void OnClick(std::function<void()> handler) { onClick_.Connect(std::move(handler)); }

private:
    foundation::Rgb colour_;
    foundation::Signal<> onClick_;
};

// A drop-down box with editable text. Picking an entry or typing runs the change handler.
class ComboBoxModel : public ControlModel {
public:
    ComboBoxModel(std::vector<std::string> items, int index);
    const std::vector<std::string>& Items() const { return items_; }
    int ItemIndex() const { return index_; }
    const std::string& Text() const { return text_; }
    // Background colour; unset means the system window colour.
    bool HasColour() const { return hasColour_; }
    foundation::Rgb Colour() const { return colour_; }
    void SetColour(foundation::Rgb colour);
    void Select(int index);
    // Shows an entry chosen elsewhere (−1: none, with `text` shown), without running the change handler.
    void ShowSelection(int index, std::string text);
    void SetText(std::string text);
    void OnChange(std::function<void()> handler) { onChange_.Connect(std::move(handler)); }

private:
    std::vector<std::string> items_;
    int index_;
    std::string text_;
    bool hasColour_ = false;
    foundation::Rgb colour_;
    foundation::Signal<> onChange_;
};

// A periodic timer whose steps follow the clock rather than its events. The
// windows bind it to a real timer, whose events come late while a frame is
// drawn: an event runs its own step, then every step that has fallen due since,
// for at most CatchUpBudget, so that input waiting behind it is still handled
// within about a frame. What is then still owed is let go: the steps slow down
// instead of bunching up later. The command-line tool and the tests call Tick()
// directly; with a clock that stands still, one event is one step.
class TimerModel : public ViewLink {
public:
    static constexpr std::chrono::milliseconds CatchUpBudget{40};

    TimerModel(int intervalMs, const ClockService& clock) : interval_(intervalMs), clock_(clock) {}
    bool Enabled() const { return enabled_; }
    int Interval() const { return interval_; }
    // Switching on, or a new interval, starts the steps' schedule afresh from now.
    void SetEnabled(bool enabled);
    void SetInterval(int intervalMs);
    // A timer event: runs the steps due, while the timer stays enabled.
    void Tick();
    void OnTimer(std::function<void()> handler) { onTimer_.Connect(std::move(handler)); }

private:
    std::chrono::milliseconds Period() const { return std::chrono::milliseconds(interval_); }

    bool enabled_ = false;
    int interval_;
    const ClockService& clock_;
    ClockService::TimePoint nextDue_; // when the step after the last one falls due
    foundation::Signal<> onTimer_;
};

} // namespace toolkit
