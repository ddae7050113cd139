/*
 * Saves window rectangles as text in a settings section and puts them back fitted to the present
 * screens. Store writes them under each window's object name, and Restore looks up that name,
 * parses the text and clamps the result before moving the window. Object names must therefore be
 * set before either call, differ between windows and stay the same between runs.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace ui {
namespace {

std::string Format(QRect r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Accepts exactly four whole numbers with a positive size: "10,20,300,200" parses, "10,20,0,200"
// does not. Negative positions pass, since a screen can lie left of or above the primary one.
std::optional<QRect> Parse(const std::string& text) {
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

} // namespace

QRect ClampOnto(QRect window, QRect area) {
    // Shrinking comes first, since std::clamp needs its lower bound not to exceed its upper one.
    window.setWidth(std::min(window.width(), area.width()));
    window.setHeight(std::min(window.height(), area.height()));
    // In an area covering x 0 to 1919, a window 400 wide at 1800 moves to 1520.
    window.moveLeft(std::clamp(window.left(), area.left(), area.right() - window.width() + 1));
    window.moveTop(std::clamp(window.top(), area.top(), area.bottom() - window.height() + 1));
    return window;
}

QRect AvailableAreaFor(QRect window) {
    const QScreen* screen = QGuiApplication::screenAt(window.center());
    // No screen lies under the centre when, for example, a monitor has been unplugged.
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : window;
}

bool WindowPlacement::Restore(QWidget& window) const {
    const std::optional<std::string> kept =
        settings_.ReadSection(Section).Find(window.objectName().toStdString());
    const std::optional<QRect> place = kept ? Parse(*kept) : std::nullopt;
    if (!place) return false;
    const bool fixedSize = window.minimumSize() == window.maximumSize();
    const QRect wanted = fixedSize ? QRect(place->topLeft(), window.size()) : *place;
    // Client-area rectangles both ways, so a window does not creep by its frame from run to run.
    window.setGeometry(ClampOnto(wanted, AvailableAreaFor(wanted)));
    return true;
}

std::optional<std::string> WindowPlacement::Store(const std::vector<const QWidget*>& windows) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const QWidget* window : windows)
        entries.emplace_back(window->objectName().toStdString(), Format(window->geometry()));
    return settings_.WriteSection(Section, entries);
}

} // namespace ui
