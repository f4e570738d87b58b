/*
 * Paints a sky picture pixel by pixel: each pixel becomes a direction, whose height and angle to
 * the sun choose its colours. Gradient, sun glow, clouds and sun disc are laid over each other in
 * that order. The clouds are layered lattice noise that depends only on position and seed, so the
 * same size and look repeat the same picture.
 */
#include "platform/render/sky_dome.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <numbers>

namespace zd::gfx {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Gives a lattice point a number from 0 to 1, both ends included. The casts go through int because
// cloud positions can be negative, and a negative float has no defined conversion to an unsigned
// type.
float hash(glm::vec3 p, std::uint32_t seed) {
    std::uint32_t h = (static_cast<std::uint32_t>(static_cast<int>(p.x)) * 73856093u) ^
                      (static_cast<std::uint32_t>(static_cast<int>(p.y)) * 19349663u) ^
                      (static_cast<std::uint32_t>(static_cast<int>(p.z)) * 83492791u) ^ seed;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

float value_noise(glm::vec3 x, std::uint32_t seed) {
    const glm::vec3 i = glm::floor(x);
    glm::vec3 f = x - i;
    // Flattens the slope at cell borders so no creases show there: 0.25 becomes 0.0625 * 2.5 =
    // 0.156, while 0, 0.5 and 1 stay put.
    f = f * f * (3.0f - 2.0f * f);
    auto at = [&](float dx, float dy, float dz) { return hash(i + glm::vec3(dx, dy, dz), seed); };
    const float x00 = glm::mix(at(0, 0, 0), at(1, 0, 0), f.x);
    const float x10 = glm::mix(at(0, 1, 0), at(1, 1, 0), f.x);
    const float x01 = glm::mix(at(0, 0, 1), at(1, 0, 1), f.x);
    const float x11 = glm::mix(at(0, 1, 1), at(1, 1, 1), f.x);
    return glm::mix(glm::mix(x00, x10, f.y), glm::mix(x01, x11, f.y), f.z);
}

float clouds(glm::vec3 p, std::uint32_t seed) {
    float sum = 0.0f, amplitude = 0.5f;
    for (int octave = 0; octave < 5; ++octave) {
        // The weights run from 0.5 down to 0.03125 and add up to 0.96875, so the sum stays below
        // 1.
        sum += amplitude * value_noise(p, seed + static_cast<std::uint32_t>(octave));
        p *= 2.03f;
        amplitude *= 0.5f;
    }
    return sum;
}

glm::vec3 colour(Rgba c) {
    return glm::vec3(c.r, c.g, c.b) / 255.0f;
}

// The direction a picture position stands for, as the sky shader reads it back.
glm::vec3 direction_at(float u, float v) {
    // u = 0.5 faces +z and u = 0.75 faces +x.
    const float heading = (u - 0.5f) * 2.0f * pi;
    const float elevation = (v - 0.5f) * pi;
    return {std::sin(heading) * std::cos(elevation), std::sin(elevation),
            std::cos(heading) * std::cos(elevation)};
}

}  // namespace

Image sky_dome_image(int width, int height, const SkyLook& look) {
    width = std::max(width, 4);
    height = std::max(height, 4);
    const glm::vec3 sun = glm::normalize(look.sun_direction);
    const glm::vec3 zenith = colour(look.zenith), horizon = colour(look.horizon),
                    ground = colour(look.ground), sun_colour = colour(look.sun),
                    cloud_colour = colour(look.cloud);
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const float v = 1.0f - (y + 0.5f) / height;  // row 0 is the zenith
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width;
            const glm::vec3 d = direction_at(u, v);
            // Above the horizon a d.y of 0.25 is already 0.47 of the way to the zenith colour;
            // below it the ground colour is full from d.y = -1/6 down.
            glm::vec3 c = d.y >= 0.0f ? glm::mix(horizon, zenith, std::pow(d.y, 0.55f))
                                      : glm::mix(horizon, ground, std::min(1.0f, -d.y * 6.0f));
            // Without the floor at 0, the even powers below would put a second glow opposite the
            // sun.
            const float towards_sun = std::max(glm::dot(d, sun), 0.0f);
            c += sun_colour * (0.25f * std::pow(towards_sun, 8.0f) + 0.35f * std::pow(towards_sun, 64.0f));
            if (d.y > 0.0f) {
                // Clouds on a dome: the same noise around the heading wraps without a seam.
                const glm::vec3 p(3.0f * std::cos(2.0f * pi * u), 3.0f * std::sin(2.0f * pi * u),
                                  7.0f * d.y);
                const float n = clouds(p, look.seed);
                const float threshold = 1.0f - look.cloud_cover;
                // A cloud_cover of 0.4 gives a threshold of 0.6, so clouds fade in between n =
                // 0.45 and n = 0.70.
                float cover = glm::smoothstep(threshold * 0.75f, threshold * 0.75f + 0.25f, n);
                cover *= glm::smoothstep(0.0f, 0.12f, d.y);  // thin toward the horizon
                const glm::vec3 lit = glm::mix(cloud_colour * 0.78f, cloud_colour,
                                               glm::smoothstep(0.4f, 0.8f, n) * 0.5f + 0.5f * towards_sun);
                c = glm::mix(c, lit, cover * 0.9f);
            }
            // Reaches about 2.1 degrees from the sun's centre, and comes after the clouds so they
            // do not hide it.
            if (towards_sun > 0.9993f) c = glm::mix(c, glm::vec3(1.0f), 0.9f);  // the disc
            // The casts below cut off fractions, so adding 0.5 rounds to nearest; clamping first
            // keeps the top at 255.5, which becomes 255.
            const glm::vec3 out = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
            image.set(x, y, Rgba(static_cast<std::uint8_t>(out.r), static_cast<std::uint8_t>(out.g),
                                 static_cast<std::uint8_t>(out.b), 255));
        }
    }
    return image;
}

}  // namespace zd::gfx
