/*
 * Draws uniform integers from one generator; once a fixed seed is set, clock seeding no longer
 * disturbs the sequence.
 */
#include "engine/RandomSource.h"

#include <chrono>

namespace engine {

void RandomSource::SeedFromClock() {
    if (fixed_) return;
    engine_.seed(
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void RandomSource::SetFixedSeed(std::uint64_t seed) {
    fixed_ = true;
    engine_.seed(seed);
}

// n must be at least 1; Next(100) yields 0 to 99.
int RandomSource::Next(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace engine
