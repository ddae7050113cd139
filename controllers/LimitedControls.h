#pragma once

#include "experiment/QuantityLimits.h"
#include "toolkit/ControlModels.h"
#include "toolkit/NumericEditModel.h"

// Controls whose range and decimals are those of the quantity they set.
namespace controllers {

inline toolkit::NumericEditModel FieldFor(const experiment::FieldLimits& limits, double value) {
    return {limits.decimals, limits.range.min, limits.range.max, value};
}

inline toolkit::SliderModel SliderFor(const experiment::SliderRange& range, int position, int pageStep) {
    return {range.min, range.max, position, pageStep};
}

} // namespace controllers
