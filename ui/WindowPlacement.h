#pragma once

#include "toolkit/SettingsStore.h"

#include <QRect>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ui {

// `window` moved, and shrunk where it is larger, so that it lies within `area`.
QRect ClampOnto(QRect window, QRect area);
// The available area of the screen under the window's centre, or of the primary screen.
QRect AvailableAreaFor(QRect window);

// The places and sizes of the windows, kept in the settings file under each
// window's object name and restored at the next start.
class WindowPlacement {
public:
    static constexpr const char* Section = "WindowPlacement";

    explicit WindowPlacement(toolkit::SettingsStore& settings) : settings_(settings) {}

    // Puts `window` where it was kept, on a screen it can be seen on; a window of
    // fixed size keeps its size. False when nothing was kept for it.
    bool Restore(QWidget& window) const;
    // Keeps the places of the windows; the reason when the file could not be written.
    std::optional<std::string> Store(const std::vector<const QWidget*>& windows);

private:
    toolkit::SettingsStore& settings_;
};

} // namespace ui
