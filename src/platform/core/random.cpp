/*
 * Draws numbers from one seeded generator and computes noise from a separate fixed table. Draws
 * that reach the generator advance its shared state, so repeating a sequence needs the same seed
 * and the same order of calls; reseeding leaves perlin_noise unchanged.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace zd {

void Random::reseed(std::uint64_t seed) { gen_.seed(seed); }

int Random::int_inclusive(int lo, int hi) {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

int Random::int_range(int lo, int hi_exclusive) {
    // Testing first also keeps hi_exclusive - 1 from overflowing. A call with (0, 3) yields 0, 1
    // or 2.
    if (hi_exclusive <= lo) return lo;
    return int_inclusive(lo, hi_exclusive - 1);
}

float Random::float_range(float lo, float hi) {
    if (hi <= lo) return lo;
    float v = std::uniform_real_distribution<float>(lo, hi)(gen_);
    return std::min(v, hi);
}

namespace {

// A fixed permutation so the noise field is the same in every run.
const std::array<int, 512>& permutation() {
    static const std::array<int, 512> table = [] {
        std::array<int, 256> p{};
        std::iota(p.begin(), p.end(), 0);
        std::mt19937 g(1234567u);
        std::shuffle(p.begin(), p.end(), g);
        std::array<int, 512> t{};
        // The table is stored twice so lookups need no wrapping: the largest index in perlin_noise
        // is 255 + 255 + 1 = 511.
        for (int i = 0; i < 512; ++i) t[i] = p[i & 255];
        return t;
    }();
    return table;
}

// Eases 0 to 1 with zero slope at both ends, which hides seams between cells; 0.5 stays 0.5.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float perlin_noise(float x, float y) {
    const auto& p = permutation();
    float fx = std::floor(x), fy = std::floor(y);
    // The mask also wraps negatives: x = -0.25 has floor -1, cell 255 and offset 0.75. The pattern
    // repeats every 256 units.
    int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    float xf = x - fx, yf = y - fy;
    float u = fade(xf), v = fade(yf);
    int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    float x1 = std::lerp(grad(aa, xf, yf), grad(ba, xf - 1, yf), u);
    float x2 = std::lerp(grad(ab, xf, yf - 1), grad(bb, xf - 1, yf - 1), u);
    float n = std::lerp(x1, x2, v);  // about [-1, 1]
    // Maps to [0, 1]; at whole-number coordinates n is 0, so the result is 0.5.
    return std::clamp((n + 1) * 0.5f, 0.0f, 1.0f);
}

}  // namespace zd
