#pragma once
// The shaders a material can name, and the float properties each one reads. Both renderers
// resolve names here, so a headless run reports an unknown shader exactly like a windowed one.

#include <cstddef>
#include <span>
#include <string_view>

namespace zd::gfx {

struct ShaderProperty {
    std::string_view name;
    float fallback;  // used when the material does not set it
};

struct ShaderInfo {
    std::string_view name;
    std::span<const ShaderProperty> properties;
    bool lit;  // takes the scene's lights and ambient colour
    bool sky;  // draws the world around the camera from its picture; never fogged
    // Camera-facing particles: drawn blended, premultiplied, from quads whose corners the
    // vertex shader spreads out (see ParticlePool::write_quads).
    bool particles = false;
};

std::span<const ShaderInfo> shader_catalog();
// Position of the named shader in shader_catalog(); an unknown name gives "Standard" and
// one log line the first time it is met.
std::size_t resolve_shader(std::string_view name);
bool is_known_shader(std::string_view name);

}  // namespace zd::gfx
