#include "reflections/ReflectionMeasurements.h"

#include "reflections/DataSet.h"

#include <cmath>

namespace reflections {

ReflectionMeasurements::ReflectionMeasurements(DataSet& dataSet)
    : dataSet_(dataSet), beganConnection_(dataSet.Began().Connect([this](bool) { sums_.clear(); })) {}

ReflectionMeasurements::~ReflectionMeasurements() {
    dataSet_.Began().Disconnect(beganConnection_);
}

bool ReflectionMeasurements::Add(std::size_t point, const Measurement& measurement) {
    if (!dataSet_.Recorded(point) || !std::isfinite(measurement.intensity) ||
        !std::isfinite(measurement.sigma) || measurement.sigma < 0)
        return false;
    sums_[point].Add(measurement);
    return true;
}

std::optional<Measurement> ReflectionMeasurements::Of(std::size_t point) const {
    const auto it = sums_.find(point);
    if (it == sums_.end()) return std::nullopt;
    return it->second.Mean();
}

int ReflectionMeasurements::Repeats(std::size_t point) const {
    const auto it = sums_.find(point);
    return it == sums_.end() ? 0 : it->second.Count();
}

} // namespace reflections
