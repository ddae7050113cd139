/*
 * Keeps a text and its place, changed through Set so that a refresh follows, with pinned_ deciding
 * whether Hover or Follow gets through.
 */
#include "toolkit/HoverReadout.h"

namespace toolkit {

void HoverReadout::Set(std::string text, int x, int y) {
    text_ = std::move(text);
    x_ = x;
    y_ = y;
    Refresh();
}

void HoverReadout::Hover(std::string text, int x, int y) {
    if (!pinned_) Set(std::move(text), x, y);
}

void HoverReadout::Click(std::string text, int x, int y) {
    // Must precede the move of `text`; a click over nothing leaves the read-out unpinned.
    pinned_ = !pinned_ && !text.empty();
    Set(std::move(text), x, y);
}

void HoverReadout::Follow(std::string text, int x, int y) {
    if (pinned_ && (text != text_ || x != x_ || y != y_)) Set(std::move(text), x, y);
}

void HoverReadout::Leave() {
    Hover({}, x_, y_);
}

} // namespace toolkit
