#pragma once

#include <QFocusEvent>

namespace ui {

// True when a field loses the focus to another control of its window. The
// window itself losing the focus (to a message box or a menu, say) is no exit.
inline bool IsFieldExit(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace ui
