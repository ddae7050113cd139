/*
 * Wraps a 64-bit Mersenne Twister that is seeded from the clock or with a fixed number, and whose
 * state can be saved and restored as text.
 */
#include "crystal/RandomSource.h"

#include <chrono>
#include <sstream>

namespace crystal {

void RandomSource::SeedFromClock() {
    if (fixed_) return;
    engine_.seed(
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void RandomSource::SetFixedSeed(std::uint64_t seed) {
    fixed_ = true;
    engine_.seed(seed);
}

std::string RandomSource::State() const {
    std::ostringstream text;
    text << engine_;
    return text.str();
}

bool RandomSource::RestoreState(const std::string& state) {
    std::istringstream text(state);
    std::mt19937_64 restored;
    text >> restored;
    // The last number may already end the text, and std::ws then sets failbit, so the second test
    // asks eof() instead.
    if (text.fail() || !(text >> std::ws).eof()) return false;
    engine_ = restored;
    return true;
}

} // namespace crystal
