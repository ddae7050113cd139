/*
 * Writes reflections as fixed-width text. HklfScale finds one factor for the whole list, and
 * HklfText applies it to every intensity and sigma, which keeps their ratios.
 */
#include "reflections/HklfFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace reflections {
namespace {

// The smallest value an F8.2 field holds with room to spare.
constexpr double MinScaledIntensity = -9999.0;

void AppendLine(std::string& text, int h, int k, int l, double intensity, double sigma) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%4d%4d%4d%8.2f%8.2f\n", h, k, l, intensity, sigma);
    text.append(line, static_cast<std::size_t>(n));
}

} // namespace

double HklfScale(std::span<const MeasuredReflection> reflections) {
    double largest = 0, mostNegative = 0, largestSigma = 0;
    for (const MeasuredReflection& r : reflections) {
        largest = std::max(largest, r.intensity);
        mostNegative = std::min(mostNegative, r.intensity);
        largestSigma = std::max(largestSigma, r.sigma);
    }
    // Small data are scaled up as well: a largest intensity of 50 gives 99999 / 50 = 1999.98.
    double scale = largest > 0 ? MaxScaledIntensity / largest : 1.0;
    // Both numbers are negative, so the quotient is positive: -20000 limits the scale to 0.49995.
    if (mostNegative < 0) scale = std::min(scale, MinScaledIntensity / mostNegative);
    if (largestSigma > 0) scale = std::min(scale, MaxScaledIntensity / largestSigma);
    return scale;
}

std::string HklfText(std::span<const MeasuredReflection> reflections) {
    const double scale = HklfScale(reflections);
    std::string text;
    // A line takes 3 × 4 + 2 × 8 characters and a newline, 29 in all; the extra line is the
    // closing one.
    text.reserve((reflections.size() + 1) * 29);
    for (const MeasuredReflection& r : reflections)
        AppendLine(text, r.h, r.k, r.l, r.intensity * scale, r.sigma * scale);
    AppendLine(text, 0, 0, 0, 0.0, 0.0);
    return text;
}

} // namespace reflections
