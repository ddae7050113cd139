#pragma once

#include "experiment/QuantityLimits.h"
#include "toolkit/ControlModels.h"
#include "toolkit/NumericEditModel.h"

namespace toolkit {

// Controls whose range and decimals are those of the quantity they set.
inline NumericEditModel FieldFor(const experiment::FieldLimits& limits, double value) {
    return {limits.decimals, limits.range.min, limits.range.max, value};
}

inline SliderModel SliderFor(const experiment::SliderRange& range, int position, int pageStep) {
    return {range.min, range.max, position, pageStep};
}

} // namespace toolkit
