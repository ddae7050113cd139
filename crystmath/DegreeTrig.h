#pragma once

// Trigonometry on angles in degrees. Intermediates are carried in extended
// precision (long double) and results are stored as doubles. No function here
// reports an error: out-of-domain arguments give NaN, as IEEE arithmetic does.
namespace crystmath {

// π/180, held in extended precision. Radians become degrees by dividing by it.
inline constexpr long double DegreeFactor = 0.017453292519943295769L;

double SinDeg(double x);
double CosDeg(double x);
// sin(x·k) / cos(x·k), both from the same product x·k; TanDeg(90) is large but finite.
double TanDeg(double x);

// Arcsine in radians; exactly ±π/2 for ±1, NaN beyond ±1.
double ArcSinRad(double x);
// Arccosine in radians; exactly π/2 for 0, NaN beyond ±1.
double ArcCosRad(double x);
double ArcSinDeg(double x);
double ArcCosDeg(double x);
// Angle of y/x in degrees: 90 whenever x is 0, otherwise arctan(y/x) with 180
// added for x < 0, so the result lies in −90 … 270 (not folded into ±180).
double ArcTanDeg(double y, double x);

} // namespace crystmath
