#pragma once
// The game's seedable random source and 2D Perlin noise.

#include <cstdint>
#include <random>

namespace zd {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Uniform integer in [lo, hi] (both included); lo when hi < lo.
    int int_inclusive(int lo, int hi);
    // Uniform integer in [lo, hi) the way designers' "random range" of whole numbers works;
    // lo when hi <= lo.
    int int_range(int lo, int hi_exclusive);
    // Uniform float in [lo, hi].
    float float_range(float lo, float hi);
    float value() { return float_range(0, 1); }

private:
    std::mt19937_64 gen_;
};

// Perlin noise in [0, 1] over the plane, smooth and repeatable (the same x, y give the same value).
float perlin_noise(float x, float y);

}  // namespace zd
