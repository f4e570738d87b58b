#pragma once
// What a surface looks like: a shader found by name, a colour, a main texture with its offset
// and scale, and the named float properties the shader reads ("_Brightness", ...).

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace zd::gfx {

struct Material {
    std::string shader = "Standard";
    glm::vec4 color{1.0f};
    TextureId texture;  // empty: plain colour
    glm::vec2 texture_offset{0.0f};
    glm::vec2 texture_scale{1.0f};
    std::map<std::string, float, std::less<>> floats;

    float get_float(std::string_view name, float fallback = 0.0f) const;
    void set_float(std::string_view name, float value);
    bool has_float(std::string_view name) const;
    // Drawn blended, after the opaque surfaces.
    bool transparent() const { return color.a < 1.0f; }
};

}  // namespace zd::gfx
