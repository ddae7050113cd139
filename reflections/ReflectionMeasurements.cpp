/*
 * Keeps running sums of measurements per lattice point, admitting only points the data set has
 * recorded. Add accumulates into a point's sums while Restore replaces them, and Of and Repeats
 * both read through Sums.
 */
#include "reflections/ReflectionMeasurements.h"

#include "reflections/DataSet.h"

#include <cmath>

namespace reflections {

ReflectionMeasurements::ReflectionMeasurements(DataSet& dataSet)
    : dataSet_(dataSet), beganConnection_(dataSet.Began().Connect([this](bool) { sums_.clear(); })) {}

ReflectionMeasurements::~ReflectionMeasurements() {
    // The connected handler captures this, so it must not outlive the object; the data set must
    // still exist at this moment.
    dataSet_.Began().Disconnect(beganConnection_);
}

bool ReflectionMeasurements::Add(std::size_t point, const Measurement& measurement) {
    // A NaN sigma passes the test for being negative, so the finiteness test is what stops it.
    if (!dataSet_.Recorded(point) || !std::isfinite(measurement.intensity) ||
        !std::isfinite(measurement.sigma) || measurement.sigma < 0)
        return false;
    sums_[point].Add(measurement);
    return true;
}

bool ReflectionMeasurements::Restore(std::size_t point, const MeasurementMean& sums) {
    if (!dataSet_.Recorded(point) || !std::isfinite(sums.IntensitySum()) ||
        !std::isfinite(sums.VarianceSum()) || sums.VarianceSum() < 0 || sums.Count() < 1)
        return false;
    sums_[point] = sums;
    return true;
}

// The pointer survives later additions, because unordered_map does not move its elements, but not
// the clearing when the data set begins anew.
const MeasurementMean* ReflectionMeasurements::Sums(std::size_t point) const {
    const auto it = sums_.find(point);
    return it == sums_.end() ? nullptr : &it->second;
}

std::optional<Measurement> ReflectionMeasurements::Of(std::size_t point) const {
    const MeasurementMean* sums = Sums(point);
    if (!sums) return std::nullopt;
    return sums->Mean();
}

int ReflectionMeasurements::Repeats(std::size_t point) const {
    const MeasurementMean* sums = Sums(point);
    return sums ? sums->Count() : 0;
}

} // namespace reflections
