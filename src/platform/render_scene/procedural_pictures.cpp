#include "platform/render_scene/procedural_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

#include "platform/render/procedural_textures.h"
#include "platform/render/sky_dome.h"
#include "platform/render_scene/procedural_icons.h"

namespace zd {
namespace {

using gfx::Image;
using gfx::Rgba;

Rgba shade(Rgba c, int delta) {
    // The sum is an int and is clamped before it is narrowed: 250 + 14 gives 255, where a plain
    // cast would wrap to 8. Alpha is passed through unchanged.
    auto channel = [&](int v) { return static_cast<std::uint8_t>(std::clamp(v + delta, 0, 255)); };
    return Rgba(channel(c.r), channel(c.g), channel(c.b), c.a);
}

// A base colour with per-pixel grain and larger soft blotches, for natural ground.
Image ground(Rgba base, int grain, int blotch, std::uint32_t seed) {
    constexpr int size = 256;
    // One generator feeds both the two wave phases and the grain, so changing the order of the
    // draws changes every ground picture.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> fine(-grain, grain);
    std::uniform_real_distribution<float> phase(0.0f, 6.2831853f);
    const float a = phase(random), b = phase(random);
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Whole waves per tile keep the texture seamless when it repeats.
            const float u = 6.2831853f * x / size, v = 6.2831853f * y / size;
            // The sum stays within -2 to 2, so blotches move a channel by at most twice `blotch`.
            // Grass, with grain 14 and blotch 10, strays at most 34 from its base colour.
            const float soft = std::sin(3 * u + a) * std::cos(2 * v + b) + std::sin(5 * v + u);
            image.set(x, y, shade(base, fine(random) + static_cast<int>(soft * blotch)));
        }
    return image;
}

// A building's face: storeys of windows, some lit, on weathered concrete. Whole storeys
// repeat, so a face may tile it.
Image windows() {
    constexpr int size = 128, columns = 6, storeys = 10;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-6, 6);
    std::uniform_int_distribution<int> lit(0, 9);
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.set(x, y, shade(Rgba(176, 172, 164, 255), grain(random)));
    const int cell_w = size / columns, cell_h = size / storeys;
    for (int row = 0; row < storeys; ++row)
        for (int column = 0; column < columns; ++column) {
            const Rgba glass = lit(random) < 2 ? Rgba(236, 214, 150, 255) : Rgba(58, 72, 92, 255);
            for (int y = row * cell_h + 3; y < (row + 1) * cell_h - 2; ++y)
                for (int x = column * cell_w + 3; x < (column + 1) * cell_w - 3; ++x)
                    image.set(x, y, glass);
        }
    return image;
}

// Stripes across the v axis alternating between two colours (kerbs, hazard bands).
Image stripes(Rgba first, Rgba second, int count, bool diagonal) {
    constexpr int size = 128;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division numbers the bands: with count 4 and size 128, rows 0 to 31 are band
            // 0 and take `first`, rows 32 to 63 are band 1 and take `second`. An even count is
            // needed for repeating, or the last band would meet one of its own colour. On the
            // diagonal a step of one tile moves along by `count` bands, so the same rule holds
            // there.
            const int along = diagonal ? x + y : y;
            image.set(x, y, (along * count / size) % 2 ? second : first);
        }
    return image;
}

// Arrows pointing along +v (up the picture), light on dark, for boost pads.
Image chevrons() {
    constexpr int size = 128;
    Image image(size, size, Rgba(24, 30, 40, 255));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Each arrow is a V whose tip points to the top of the picture.
            const int from_middle = std::abs(2 * x - size + 1) / 2;
            // Adding `size` keeps the left side of % from going negative, since y - from_middle
            // can be as low as -63. The pattern repeats every 64 rows, which gives two arrows. 20
            // columns from the middle the stroke starts at row 20, as (20 - 20 + 128) % 64 is 0.
            // It is 16 rows thick, and the test on from_middle leaves 16 columns free at each
            // side.
            const int along = (y - from_middle + size) % (size / 2);
            if (along < size / 8 && from_middle < size * 3 / 8)
                image.set(x, y, Rgba(235, 245, 255, 255));
        }
    return image;
}

// Square slabs with darker joints, the ground of a city.
Image slabs() {
    // `size` must match the size that ground() paints, because the loops below index its image. It
    // must also be a multiple of `slab`, so that the joints line up when the picture repeats.
    constexpr int size = 256, slab = 64;
    Image image = ground({150, 150, 146, 255}, 7, 4, 7);
    // Each slab gives up its first three columns and rows to the joint. Darkening the existing
    // pixel, not painting it one colour, keeps the ground's grain visible in the joint.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x % slab < 3 || y % slab < 3) image.set(x, y, shade(image.at(x, y), -45));
    return image;
}

// Planks along u with grain lines and a dark gap between them (crates).
Image planks() {
    constexpr int size = 128, plank = 32;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> fine(-6, 6);
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int row = y / plank;
            // The row term shifts the grain from plank to plank so that neighbours don't match,
            // and the inner sine bends the lines slightly along y.
            const float grain = std::sin(0.35f * x + 1.7f * row + 0.6f * std::sin(0.11f * y));
            // Grain and noise together change a channel by at most 20. The random draw happens for
            // gap pixels too, so the width of the gap doesn't alter the noise elsewhere.
            Rgba c = shade({168, 118, 64, 255}, static_cast<int>(grain * 14) + fine(random));
            if (y % plank < 2) c = {70, 46, 24, 255};
            image.set(x, y, c);
        }
    return image;
}

// Round shapes for sprites: coverage of a disc (or a ring) with a soft one-pixel edge.
Image disc(float inner_fraction) {
    constexpr int size = 128;
    const float r = size * 0.5f, inner = r * inner_fraction;
    // Transparent pixels are white as well, so blending across the edge when the sprite is scaled
    // doesn't pull in a dark fringe.
    Image image(size, size, Rgba(255, 255, 255, 0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are measured from pixel centres, hence the half. With r = 64, a pixel at d
            // = 63.5 gets cover 0.5 and alpha 128, and from d = 63 inwards it is opaque.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float cover = std::clamp(r - d, 0.0f, 1.0f);
            // A ring also fades toward its hole: for 0.72 the inner radius is 46.08, so cover is 0
            // up to there and full from 47.08. A plain disc must skip this, or its centre would be
            // thinned out.
            if (inner > 0) cover = std::min(cover, std::clamp(d - inner, 0.0f, 1.0f));
            image.set(x, y, Rgba(255, 255, 255, static_cast<std::uint8_t>(cover * 255 + 0.5f)));
        }
    return image;
}

Image rounded_rect() {
    constexpr int size = 64;
    constexpr float radius = 16;
    Image image(size, size, Rgba(255, 255, 255, 0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // (cx, cy) is the closest point of the inner square from 16 to 48, so one distance
            // test serves both corners and straight sides. Pixel (0, 0) is about 21.9 away and
            // stays clear; pixel (0, 32) is 15.5 away and gets half cover.
            const float cx = std::clamp(x + 0.5f, radius, size - radius);
            const float cy = std::clamp(y + 0.5f, radius, size - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float cover = std::clamp(radius - d, 0.0f, 1.0f);
            image.set(x, y, Rgba(255, 255, 255, static_cast<std::uint8_t>(cover * 255 + 0.5f)));
        }
    return image;
}

// Toward the race scene's sun (its light turned 50 degrees down, heading 30): the sun drawn in
// each sky stands where the shadows say it is.
constexpr glm::vec3 kSunDirection{-0.321f, 0.766f, -0.557f};

Image sky(Rgba zenith, Rgba horizon, float cloud_cover, Rgba cloud, std::uint32_t seed) {
    return gfx::sky_dome_image(1024, 512,
                               {.zenith = zenith,
                                .horizon = horizon,
                                .ground = shade(horizon, -40),
                                .sun_direction = kSunDirection,
                                .cloud_cover = cloud_cover,
                                .cloud = cloud,
                                .seed = seed});
}

struct Entry {
    std::string_view name;
    std::function<Image()> make;
};

const std::array<Entry, 20>& table() {
    static const std::array<Entry, 20> entries{{
        {"white", [] { return Image(4, 4, Rgba(255, 255, 255, 255)); }},
        {"asphalt", [] { return gfx::asphalt_image(256); }},
        {"track_edge",
         [] {
             return stripes({210, 30, 30, 255}, {240, 240, 240, 255}, 4, false);
         }},
        {"stripes",
         [] {
             return stripes({245, 245, 245, 255}, {90, 90, 90, 255}, 4, false);
         }},
        {"hazard",
         [] {
             return stripes({250, 200, 30, 255}, {30, 30, 30, 255}, 8, true);
         }},
        {"chevrons", chevrons},
        {"checker",
         [] {
             return gfx::checker_image(128, 8, {245, 245, 245, 255}, {20, 20, 20, 255});
         }},
        {"grass",
         [] {
             return ground({82, 140, 62, 255}, 14, 10, 3);
         }},
        {"sand",
         [] {
             return ground({214, 186, 128, 255}, 10, 8, 4);
         }},
        {"snow",
         [] {
             return ground({236, 240, 246, 255}, 5, 5, 5);
         }},
        {"city_ground", slabs},
        {"wood", planks},
        {"windows", windows},
        // Zeniths deepen each environment's fog colour, which is also its horizon.
        {"sky_env1",
         [] {
             return sky({64, 118, 196, 255}, {150, 186, 205, 255}, 0.45f, {250, 250, 252, 255}, 1);
         }},
        {"sky_env2",
         [] {
             return sky({52, 44, 40, 255}, {87, 80, 67, 255}, 0.3f, {150, 128, 104, 255}, 2);
         }},
        {"sky_env3",
         [] {
             return sky({150, 110, 160, 255}, {219, 199, 207, 255}, 0.5f, {246, 222, 226, 255}, 3);
         }},
        {"sky_env4",
         [] {
             return sky({170, 184, 214, 255}, {228, 228, 238, 255}, 0.7f, {240, 242, 248, 255}, 4);
         }},
        {"circle", [] { return disc(0.0f); }},
        {"ring", [] { return disc(0.72f); }},
        {"rounded", rounded_rect},
    }};
    return entries;
}

const Entry* find(std::string_view name) {
    // Names must match exactly, including case.
    for (const Entry& e : table())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

bool is_procedural_picture(std::string_view name) {
    return find(name) != nullptr || is_icon(name);
}

std::optional<gfx::Image> procedural_picture(std::string_view name) {
    const Entry* e = find(name);
    if (!e) return icon_picture(name);
    return e->make();
}

}  // namespace zd
