/*
 * Holds the fixed table of shaders and finds entries by exact name. A miss is reported inside as
 * the table's size, which is_known_shader turns into false and resolve_shader into the fallback
 * entry plus a warning.
 */
#include "platform/render/shader_catalog.h"

#include <array>
#include <set>
#include <string>

#include "platform/base/log.h"

namespace zd::gfx {
namespace {

// The catalogue's spans point into these arrays without copying, so they must live as long as the
// table.
constexpr std::array<ShaderProperty, 1> standard_properties{{{"_Glossiness", 0.0f}}};
constexpr std::array<ShaderProperty, 1> ghost_properties{{{"_Brightness", 0.0f}}};
constexpr std::array<ShaderProperty, 2> dissolve_properties{
    {{"_DisintegrateAmount", 0.0f}, {"_EdgeWidth", 0.06f}}};
constexpr std::array<ShaderProperty, 1> rotating_sky_properties{{{"_Rotation", 0.0f}}};
// 0: smoke and dust, drawn over what is behind; 1: flames and sparks, which only add light.
constexpr std::array<ShaderProperty, 1> particle_properties{{{"_Additive", 0.0f}}};

// "Standard" comes first: it is what unknown names fall back to.
const std::array<ShaderInfo, 8> catalog{{
    {"Standard", standard_properties, true, false},
    {"Unlit/Texture", {}, false, false},
    {"Unlit/Color", {}, false, false},
    {"Character/Ghost Shader", ghost_properties, true, false},
    {"Dissolve", dissolve_properties, true, false},
    {"Skybox", {}, false, true},
    {"Sky/Rotating", rotating_sky_properties, false, true},
    {"Particles", particle_properties, false, false, true},
}};

std::size_t find_shader(std::string_view name) {
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        if (catalog[i].name == name) return i;
    }
    return catalog.size();
}

}  // namespace

std::span<const ShaderInfo> shader_catalog() {
    return catalog;
}

bool is_known_shader(std::string_view name) {
    return find_shader(name) < catalog.size();
}

std::size_t resolve_shader(std::string_view name) {
    const std::size_t index = find_shader(name);
    if (index < catalog.size()) return index;
    // Remembers unknown names for the life of the process, so a material drawn every frame warns
    // once. The transparent comparator lets find take a string_view without building a string.
    static std::set<std::string, std::less<>> reported;
    if (reported.find(name) == reported.end()) {
        // Stores its own copy, since the caller's view may not outlive the call.
        reported.emplace(name);
        log_warning("shader \"" + std::string(name) + "\" not found, drawing with \"Standard\"");
    }
    return 0;
}

}  // namespace zd::gfx
