#pragma once
// A linked GLSL program with the locations of every uniform the renderer sets, looked up once.

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/gl_shader_sources.h"
#include "platform/render/shader_catalog.h"

namespace zd::gfx {

struct GlProgram {
    GLuint id = 0;
    const ShaderInfo* info = nullptr;

    GLint view_proj = -1, model = -1, normal_matrix = -1, uv_transform = -1, background = -1;
    GLint color = -1, texture = -1, camera_pos = -1, ambient = -1;
    GLint fog_mode = -1, fog_params = -1, fog_color = -1;
    GLint directional_count = -1, directional_dir = -1, directional_color = -1;
    GLint point_count = -1, point_pos = -1, point_color = -1, point_range = -1;
    GLint screen = -1;
    GLint shadow_on = -1, shadow_matrix = -1, shadow_map = -1;
    GLint camera_right = -1, camera_up = -1;
    std::vector<GLint> properties;  // one per info->properties entry

    // Which render() call last set this program's camera uniforms.
    std::uint64_t camera_serial = 0;
};

// Logs the compiler's messages and gives nullopt when the sources do not build.
std::optional<GlProgram> build_program(std::string_view label, const GlShaderSource& source,
                                       const ShaderInfo* info = nullptr);
void destroy_program(GlProgram& program);

}  // namespace zd::gfx
