#pragma once

#include <cmath>

namespace reflections {

// A measured intensity and its standard uncertainty, in counts.
struct Measurement {
    double intensity = 0;
    double sigma = 0;
    friend bool operator==(const Measurement&, const Measurement&) = default;
};

// Measurements of one quantity, averaged: their mean, with σ that of a mean of
// independent measurements, √(Σσ²) / n.
class MeasurementMean {
public:
    MeasurementMean() = default;
    // Measurements as kept before by their sums: Σ I, Σ σ² and their count.
    MeasurementMean(double intensitySum, double varianceSum, int count)
        : intensity_(intensitySum), variance_(varianceSum), count_(count) {}

    void Add(const Measurement& m) {
        intensity_ += m.intensity;
        variance_ += m.sigma * m.sigma;
        ++count_;
    }
    int Count() const { return count_; }
    double IntensitySum() const { return intensity_; }
    double VarianceSum() const { return variance_; }
    // Only for a count above zero.
    Measurement Mean() const { return {intensity_ / count_, std::sqrt(variance_) / count_}; }

private:
    double intensity_ = 0, variance_ = 0;
    int count_ = 0;
};

} // namespace reflections
