#pragma once

#include <array>

namespace crystmath {

// The six parameters of a unit cell: edge lengths and the angles between them
// (α between b and c, β between a and c, γ between a and b). A direct cell is in
// ångström and degrees, a reciprocal one in reciprocal ångström and degrees; the
// standard uncertainties of a refined cell come in the same six places.
struct UnitCell {
    double a = 0, b = 0, c = 0;
    double alpha = 0, beta = 0, gamma = 0; // degrees
    friend bool operator==(const UnitCell&, const UnitCell&) = default;
};

// The parameters in the order a, b, c, α, β, γ, for code that treats the six alike.
inline constexpr std::array<double UnitCell::*, 6> CellParameters{
    &UnitCell::a, &UnitCell::b, &UnitCell::c, &UnitCell::alpha, &UnitCell::beta, &UnitCell::gamma};

} // namespace crystmath
