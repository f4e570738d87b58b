/*
 * Changes materials from the game clock and from button calls. The scrolling and flipping
 * behaviours compute their offset or picture from the clock's absolute value instead of adding
 * steps, so they store no progress and objects with equal settings stay in step. They reach the
 * material through own_material, and a null from it, on an object without a MeshRenderer, skips
 * the frame.
 */
#include "presentation/material_motion.h"

#include <cmath>
#include <system_error>

#include "platform/base/log.h"
#include "platform/render_scene/material_library.h"
#include "platform/render_scene/procedural_pictures.h"

namespace zd::presentation {
namespace {

constexpr std::string_view kMainTexture = "_MainTex";
constexpr std::size_t kPaintedRims = 2;

Material* own_material(const Object& o) {
    auto* renderer = o.get_component<MeshRenderer>();
    return renderer ? &renderer->material() : nullptr;
}

float clock(const Engine& engine) {
    return static_cast<float>(engine.time().game_clock);
}

}  // namespace

// Procedural names are accepted before the disk is tried. With the error_code overload, a failed
// file query returns false instead of throwing.
bool texture_exists(const std::string& name) {
    std::error_code ec;
    return is_procedural_picture(name) || std::filesystem::is_regular_file(texture_file(name), ec);
}

void scroll_texture::describe(Describe<scroll_texture>& d) {
    d.ZD_FIELD(scrollSpeed);
}

void scroll_texture::update() {
    if (Material* m = own_material(object()))
        m->texture_offset = {clock(engine()) * scrollSpeed, 0};
}

void UVScroller_C::describe(Describe<UVScroller_C>& d) {
    d.ZD_FIELD(scrollSpeed)
        .ZD_FIELD(MainoffsetX)
        .ZD_FIELD(MainoffsetY)
        .ZD_FIELD(UseCustomTex)
        .ZD_FIELD(CustomTexName);
}

void UVScroller_C::update() {
    const std::string_view texture = UseCustomTex ? std::string_view(CustomTexName) : kMainTexture;
    // The name decides, not the switch: a custom name of "_MainTex" still scrolls, while an empty
    // CustomTexName ends in the warning.
    if (texture != kMainTexture) {
        if (!reported_)
            log_warning(object().path() + ": UVScroller_C: materials have no texture \"" +
                        std::string(texture) + "\" to scroll");
        reported_ = true;
        return;
    }
    if (Material* m = own_material(object()))
        m->texture_offset = clock(engine()) * scrollSpeed * Vec2(MainoffsetX, MainoffsetY);
}

void Texture_changer::describe(Describe<Texture_changer>& d) {
    d.ZD_FIELD(textures)
        .ZD_FIELD(changeInterval);
}

void Texture_changer::update() {
    if (textures.empty()) return;
    Material* m = own_material(object());
    if (!m) return;
    // Stays 0 for an interval of zero or less, which holds the first texture and avoids a division
    // by zero.
    std::size_t index = 0;
    if (changeInterval > 0) {
        // Counts whole intervals, then wraps by the list size: at 1 s with an interval of 0.33 the
        // step is 3, so three textures are back at index 0.
        const double step = std::floor(engine().time().game_clock / changeInterval);
        index = static_cast<std::size_t>(std::fmod(step, static_cast<double>(textures.size())));
    }
    m->texture = textures[index].name;
}

void Colorchange::describe(Describe<Colorchange>& d) {
    d.ZD_FIELD(CarRim)
        .ZD_OP(defaultColor)
        .ZD_OP(RedColor)
        .ZD_OP(GreenColor)
        .ZD_OP(BlueColor);
}

void Colorchange::paint(Color colour) {
    for (std::size_t i = 0; i < CarRim.size() && i < kPaintedRims; ++i)
        if (MeshRenderer* rim = CarRim[i].get()) rim->material().color = colour;
}

}  // namespace zd::presentation
