#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace crystal {

// The program's pseudo-random generator. It reseeds from the clock when asked,
// unless a fixed seed was given, in which case runs repeat exactly. The
// start-up sequence gives it its first seed.
class RandomSource {
public:
    void SeedFromClock();
    void SetFixedSeed(std::uint64_t seed);
    // Uniform in 0 … n − 1.
    int Next(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

    // The generator's whole state as text, to replay its draws later.
    std::string State() const;
    // Continues from a state State() gave; false, with nothing changed, for any other text.
    bool RestoreState(const std::string& state);

private:
    std::mt19937_64 engine_;
    bool fixed_ = false;
};

} // namespace crystal
