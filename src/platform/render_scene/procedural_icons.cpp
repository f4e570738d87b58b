/*
 * Draws two icons from code: icon_picture() picks a builder by name, the builder lists its shapes
 * from bottom to top, and paint() samples them into a 128 by 128 image with transparent
 * surroundings. Nothing is kept between calls, so each request paints the icon again.
 */
#include "platform/render_scene/procedural_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace zd {
namespace {

using gfx::Image;
using gfx::Rgba;

// The shapes below are placed in these pixels, so another size would crop or pad the icons, not
// scale them.
constexpr int kSize = 128;
constexpr int kSamples = 4;  // per axis, for smooth edges

// A shape as a signed distance in pixels (negative inside), and how it is painted: over what
// is below it, or cutting it away.
struct Layer {
    std::function<float(glm::vec2)> distance;
    glm::vec4 colour;  // 0..1; ignored when cutting
    bool cut = false;
};

// Measures to a box shrunk by the radius, then takes the radius off again, which rounds the
// corners. For half size (52, 38) and radius 12, a point 52 to the right of the centre has q =
// (12, -26) and gives 12 + 0 - 12 = 0, exactly on the edge.
float rounded_box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Away from the edge this only approximates the distance, but the sign is right, and paint() looks
// at nothing else.
float ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The nearest point of the segment, as a fraction from a to b; clamping gives the round ends.
    // The two ends must differ, or this divides zero by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

glm::vec4 rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Paints the layers in order, each sample composited over the ones before.
Image paint(const std::vector<Layer>& layers) {
    Image image(kSize, kSize, Rgba(0, 0, 0, 0));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            glm::vec4 sum(0.0f);  // premultiplied
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis.
                    const glm::vec2 p(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
                    glm::vec4 c(0.0f);
                    for (const Layer& layer : layers) {
                        if (layer.distance(p) > 0) continue;
                        if (layer.cut) {
                            // A cut clears only the layers before it; later ones still paint here.
                            c = glm::vec4(0.0f);
                            continue;
                        }
                        const glm::vec4 over(glm::vec3(layer.colour) * layer.colour.a, layer.colour.a);
                        c = over + c * (1 - over.a);
                    }
                    sum += c;
                }
            sum /= float(kSamples * kSamples);
            // Dividing the alpha back out keeps edges in their full colour: a pixel with 8 of 16
            // samples in opaque red stays that red with alpha 128. Fully transparent pixels have
            // no alpha to divide by.
            const glm::vec3 straight = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            image.set(x, y, Rgba(byte(straight.r), byte(straight.g), byte(straight.b), byte(sum.a)));
        }
    return image;
}

// The handle's hole is cut before the case is added. It reaches down to y = 42 while the case
// starts at y = 36, so the other order would notch the case.
Image med_kit() {
    const glm::vec4 red = rgb(214, 48, 49), dark = rgb(150, 28, 30), white = rgb(255, 255, 255);
    return paint({
        {[](glm::vec2 p) { return rounded_box(p, {64, 30}, {22, 14}, 8); }, dark},
        {[](glm::vec2 p) { return rounded_box(p, {64, 34}, {13, 8}, 4); }, {}, true},
        {[](glm::vec2 p) { return rounded_box(p, {64, 74}, {52, 38}, 12); }, red},
        {[](glm::vec2 p) { return rounded_box(p, {64, 74}, {52, 3}, 1); }, dark},
        {[](glm::vec2 p) { return rounded_box(p, {64, 74}, {24, 8}, 2); }, white},
        {[](glm::vec2 p) { return rounded_box(p, {64, 74}, {8, 24}, 2); }, white},
    });
}

Image air_strike() {
    const glm::vec4 body = rgb(72, 80, 96), fin = rgb(48, 54, 66), band = rgb(246, 192, 46);
    const glm::vec4 shine = rgb(170, 180, 200, 0.8f), trail = rgb(255, 255, 255, 0.85f);
    return paint({
        {[](glm::vec2 p) { return capsule(p, {26, 8}, {26, 40}, 4); }, trail},
        {[](glm::vec2 p) { return capsule(p, {102, 8}, {102, 40}, 4); }, trail},
        {[](glm::vec2 p) { return capsule(p, {44, 16}, {44, 30}, 3); }, trail},
        {[](glm::vec2 p) { return capsule(p, {84, 16}, {84, 30}, 3); }, trail},
        {[](glm::vec2 p) { return rounded_box(p, {64, 22}, {24, 8}, 3); }, fin},
        {[](glm::vec2 p) { return rounded_box(p, {64, 36}, {7, 14}, 2); }, fin},
        {[](glm::vec2 p) { return ellipse(p, {64, 78}, {26, 44}); }, body},
        {[](glm::vec2 p) {
             // The larger of two distances is the overlap of both shapes, so the band, 30 to each
             // side, is trimmed to the body's outline.
             return std::max(rounded_box(p, {64, 58}, {30, 5}, 0), ellipse(p, {64, 78}, {26, 44}));
         },
         band},
        {[](glm::vec2 p) { return ellipse(p, {54, 82}, {6, 20}); }, shine},
    });
}

}  // namespace

// These names must match the ones icon_picture() answers to.
bool is_icon(std::string_view name) {
    return name == "icon_med_kit" || name == "icon_air_strike";
}

std::optional<Image> icon_picture(std::string_view name) {
    if (name == "icon_med_kit") return med_kit();
    if (name == "icon_air_strike") return air_strike();
    return std::nullopt;
}

}  // namespace zd
