/*
 * Computes pictures pixel by pixel from the arguments alone, with blend mixing the sky's colours
 * and shade giving asphalt its grain. Sizes too small to work with are raised instead of refused,
 * so the image returned can be larger than asked for.
 */
#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec4.hpp>
#include <random>

namespace zd::gfx {
namespace {

Rgba blend(Rgba a, Rgba b, float t) {
    // Conversion to bytes truncates, so the added 0.5 makes it round: 99.6 becomes 100.1 and is
    // stored as 100.
    return Rgba(glm::mix(glm::vec4(a), glm::vec4(b), std::clamp(t, 0.0f, 1.0f)) + 0.5f);
}

Rgba shade(Rgba colour, int delta) {
    // Adds as int and clamps before narrowing; 250 + 9 would otherwise wrap round to 3.
    auto channel = [&](int c) { return static_cast<std::uint8_t>(std::clamp(c + delta, 0, 255)); };
    return Rgba(channel(colour.r), channel(colour.g), channel(colour.b), colour.a);
}

}  // namespace

Image checker_image(int size, int cells, Rgba first, Rgba second) {
    size = std::max(size, 1);
    cells = std::clamp(cells, 1, size);
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Integer division finds the cell: with size 8 and 4 cells, x = 5 lies in column 2.
            // Neighbouring cells differ in parity and so in colour.
            const bool odd = ((x * cells / size) + (y * cells / size)) % 2 != 0;
            image.set(x, y, odd ? second : first);
        }
    }
    return image;
}

Image asphalt_image(int size, std::uint32_t seed) {
    size = std::max(size, 16);
    const Rgba asphalt(62, 64, 68, 255);
    const Rgba paint(232, 232, 226, 255);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grain(-9, 9);
    const int edge_line = std::max(1, size / 32);
    const int centre_line = std::max(1, size / 48);
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        // Four bands, the first and third painted: at size 256, rows 0..63 and 128..191. The last
        // band is a gap, so the dashes carry on across repeated tiles.
        const bool dash = (y * 4 / size) % 2 == 0;
        for (int x = 0; x < size; ++x) {
            const int from_edge = std::min(x, size - 1 - x);
            const bool edge = from_edge >= edge_line && from_edge < 2 * edge_line;
            // Doubled distances keep the line symmetric in whole numbers: at size 256, centre_line
            // is 5 and x = 123..132 is painted.
            const bool centre = dash && std::abs(2 * x - size + 1) < 2 * centre_line;
            image.set(x, y, shade(edge || centre ? paint : asphalt, grain(random)));
        }
    }
    return image;
}

Image sky_gradient_image(int width, int height, Rgba zenith, Rgba horizon, Rgba ground) {
    width = std::max(width, 1);
    height = std::max(height, 2);
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // Row 0 is the zenith, the middle row the horizon.
        const float elevation = 1.0f - 2.0f * (y + 0.5f) / height;
        // The 0.6 power leaves the horizon colour quickly (elevation 0.1 is already about 0.25 of
        // the way to the zenith), and the ground colour is full from elevation -1/6 down.
        const Rgba colour = elevation >= 0.0f
                                ? blend(horizon, zenith, std::pow(elevation, 0.6f))
                                : blend(horizon, ground, std::min(1.0f, -elevation * 6.0f));
        for (int x = 0; x < width; ++x) image.set(x, y, colour);
    }
    return image;
}

}  // namespace zd::gfx
