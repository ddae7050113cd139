/*
 * Shows conversion errors from handlers as messages, letting other exceptions through, and runs
 * the colour dialog.
 */
#include "platform/Services.h"

#include "platform/NumericEditModel.h"

namespace platform {

void RunHandler(MessageService& messages, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ConversionError& e) {
        messages.Show(MessageKind::Error, ApplicationTitle, e.what());
    }
}

bool ColourDialogModel::Execute(ColourDialogService& service) {
    const std::optional<std::uint32_t> picked = service.PickColour(colour_);
    // Nothing picked: the earlier colour stays.
    if (!picked) return false;
    colour_ = *picked;
    return true;
}

} // namespace platform
