#pragma once

#include "toolkit/ControlModels.h"

#include <string>

namespace toolkit {

// A read-out that follows the mouse over a view, showing what lies under it,
// and that a click pins to what it describes until the next click.
class HoverReadout : public ViewLink {
public:
    const std::string& Text() const { return text_; }
    bool Shown() const { return !text_.empty(); }
    bool Pinned() const { return pinned_; }
    // View pixels of the mouse when the text was taken.
    int X() const { return x_; }
    int Y() const { return y_; }

    // The mouse moved to (x, y) over what `text` describes (empty: over nothing).
    // A pinned read-out stays where it is.
    void Hover(std::string text, int x, int y);
    // A click pins the read-out of what lies under it, or releases a pinned one.
    void Click(std::string text, int x, int y);
    // The mouse left the view.
    void Leave();
    // A pinned read-out takes what it describes anew: its text and place.
    void Follow(std::string text, int x, int y);

private:
    void Set(std::string text, int x, int y);

    std::string text_;
    int x_ = 0, y_ = 0;
    bool pinned_ = false;
};

} // namespace toolkit
