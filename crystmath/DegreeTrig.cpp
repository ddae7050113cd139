/*
 * Converts degrees with DegreeFactor and evaluates in long double, rounding to double on return.
 * The inverse functions rest on the arctangent, taking √(1 − x²) as the missing side of the
 * triangle. The degree versions of arcsine and arccosine divide radians already rounded to double.
 */
#include "crystmath/DegreeTrig.h"

#include <cmath>

namespace crystmath {
namespace {
// The double nearest to π/2, returned for the exact special arguments.
constexpr double HalfPi = 1.5707963267948966;
constexpr long double Pi = 3.14159265358979323851L;
} // namespace

double SinDeg(double x) {
    return static_cast<double>(std::sin(x * DegreeFactor));
}

double CosDeg(double x) {
    return static_cast<double>(std::cos(x * DegreeFactor));
}

double TanDeg(double x) {
    const long double r = x * DegreeFactor;
    return static_cast<double>(std::sin(r) / std::cos(r));
}

double ArcSinRad(double x) {
    if (x == 1.0) return HalfPi;
    if (x == -1.0) return -HalfPi;
    const long double lx = x;
    return static_cast<double>(std::atan(lx / std::sqrt(1.0L - lx * lx)));
}

double ArcCosRad(double x) {
    if (x == 0.0) return HalfPi;
    const long double lx = x;
    const long double t = std::atan(std::sqrt(1.0L - lx * lx) / lx);
    // The arctangent of a negative ratio is negative, so π moves it into the second quadrant: −0.5
    // gives −60° and, after the shift, 120°.
    return static_cast<double>(x < 0.0 ? t + Pi : t);
}

double ArcSinDeg(double x) {
    return static_cast<double>(ArcSinRad(x) / DegreeFactor);
}

double ArcCosDeg(double x) {
    return static_cast<double>(ArcCosRad(x) / DegreeFactor);
}

double ArcTanDeg(double y, double x) {
    if (x == 0.0) return 90.0;
    const long double t = std::atan(static_cast<long double>(y) / x) / DegreeFactor;
    return static_cast<double>(x < 0.0 ? t + 180.0L : t);
}

} // namespace crystmath
