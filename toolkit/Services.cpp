#include "toolkit/Services.h"

#include "toolkit/NumericEditModel.h"

namespace toolkit {

void RunHandler(MessageService& messages, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ConversionError& e) {
        messages.Show(MessageKind::Error, ApplicationTitle, e.what());
    }
}

bool ColourDialogModel::Execute(ColourDialogService& service) {
    const std::optional<scene::Rgb> picked = service.PickColour(colour_);
    if (!picked) return false;
    colour_ = *picked;
    return true;
}

} // namespace toolkit
