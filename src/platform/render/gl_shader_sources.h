#pragma once
// GLSL 3.30 sources of the catalogue's shaders and of the UI overlay.

#include <string>
#include <string_view>

namespace zd::gfx {

struct GlShaderSource {
    std::string vertex;
    std::string fragment;
};

// For a name of shader_catalog(); every mesh shader shares one vertex stage.
GlShaderSource mesh_shader_source(std::string_view name);
GlShaderSource ui_shader_source();

}  // namespace zd::gfx
