#include "foundation/StopCheck.h"

#include <utility>

namespace foundation {
namespace {

// The check of the innermost scope; none outside every scope.
const std::function<bool()>* installedCheck = nullptr;

} // namespace

StopCheckScope::StopCheckScope(std::function<bool()> stopRequested)
    : stopRequested_(std::move(stopRequested)), previous_(installedCheck) {
    installedCheck = stopRequested_ ? &stopRequested_ : previous_;
}

StopCheckScope::~StopCheckScope() {
    installedCheck = previous_;
}

void ThrowIfStopRequested() {
    if (installedCheck && (*installedCheck)()) throw WorkStopped();
}

} // namespace foundation
