#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace experiment {

// An X-ray tube's anode and the characteristic wavelength (ångström) it gives.
struct Anode {
    std::string_view name;
    double wavelength;
};

// The source's anodes, shortest wavelength first.
inline constexpr std::array<Anode, 6> Anodes{{
    {"Ag", 0.5608},
    {"Mo", 0.7107},
    {"Cu", 1.5418},
    {"Co", 1.7902},
    {"Fe", 1.9373},
    {"Cr", 2.2909},
}};

// The anode of that name; null when the source has none.
inline const Anode* FindAnode(std::string_view name) {
    const auto it =
        std::find_if(Anodes.begin(), Anodes.end(), [name](const Anode& a) { return a.name == name; });
    return it == Anodes.end() ? nullptr : &*it;
}

} // namespace experiment
