/*
 * Turns a ConversionError from a handler into an error box; other exceptions pass on to the
 * caller.
 */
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

} // namespace toolkit
