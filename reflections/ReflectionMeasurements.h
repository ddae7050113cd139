#pragma once

#include "reflections/Measurement.h"

#include <cstddef>
#include <optional>
#include <unordered_map>

namespace reflections {

class DataSet;

// The measured intensity of each reflection of a data set, keyed by its lattice
// point. A reflection measured again averages with its earlier measurements.
// Everything is forgotten when the data set begins anew.
class ReflectionMeasurements {
public:
    explicit ReflectionMeasurements(DataSet& dataSet);
    ~ReflectionMeasurements();
    ReflectionMeasurements(const ReflectionMeasurements&) = delete;
    ReflectionMeasurements& operator=(const ReflectionMeasurements&) = delete;

    // Adds one measurement of `point`; false, and nothing kept, when the data set
    // has not recorded that point or the measurement is not finite with σ ≥ 0.
    bool Add(std::size_t point, const Measurement& measurement);
    // Makes `sums` the point's measurements, as kept before; false, and nothing kept, when
    // the data set has not recorded that point or the sums are not finite with Σσ² ≥ 0
    // and a count of at least one.
    bool Restore(std::size_t point, const MeasurementMean& sums);
    // The point's measurements as their sums, which restore them exactly; null for a
    // point never measured.
    const MeasurementMean* Sums(std::size_t point) const;
    // The mean of the point's measurements; nothing for a point never measured.
    std::optional<Measurement> Of(std::size_t point) const;
    // How many times the point was measured.
    int Repeats(std::size_t point) const;
    // The number of distinct reflections measured.
    std::size_t Count() const { return sums_.size(); }

private:
    DataSet& dataSet_;
    int beganConnection_;
    std::unordered_map<std::size_t, MeasurementMean> sums_;
};

} // namespace reflections
