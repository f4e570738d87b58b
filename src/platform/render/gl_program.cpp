/*
 * Turns a pair of GLSL sources into a linked program whose uniform locations are already looked
 * up. Both stages are compiled, linked and then dropped, the locations are stored in the result,
 * and the samplers are tied to fixed texture units. A failure at any stage is logged and leaves no
 * GL objects behind. The caller owns the program and needs a current context both to build and to
 * destroy it.
 */
#include "platform/render/gl_program.h"

#include <string>

#include "platform/base/log.h"

namespace zd::gfx {
namespace {

std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; one byte at least
    // keeps the buffer a valid empty string.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (is_program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // Going through c_str() cuts the text at its closing zero, which would otherwise stay inside
    // the string.
    return text.c_str();
}

// Gives 0 on failure with the shader already deleted, so the caller has only successful shaders to
// free.
GLuint compile(GLenum stage, const std::string& text, std::string_view label) {
    GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log_error("shader \"" + std::string(label) +
                  "\" does not compile: " + info_log(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void find_uniforms(GlProgram& p) {
    // GL answers -1 for a uniform the program lacks or the compiler dropped as unused, and setting
    // location -1 is silently ignored, so one list serves every shader.
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.view_proj = at("u_view_proj");
    p.model = at("u_model");
    p.normal_matrix = at("u_normal_matrix");
    p.uv_transform = at("u_uv_transform");
    p.background = at("u_background");
    p.color = at("u_color");
    p.texture = at("u_texture");
    p.camera_pos = at("u_camera_pos");
    p.ambient = at("u_ambient");
    p.fog_mode = at("u_fog_mode");
    p.fog_params = at("u_fog_params");
    p.fog_color = at("u_fog_color");
    p.directional_count = at("u_directional_count");
    p.directional_dir = at("u_directional_dir");
    p.directional_color = at("u_directional_color");
    p.point_count = at("u_point_count");
    p.point_pos = at("u_point_pos");
    p.point_color = at("u_point_color");
    p.point_range = at("u_point_range");
    p.screen = at("u_screen");
    p.shadow_on = at("u_shadow_on");
    p.shadow_matrix = at("u_shadow_matrix");
    p.shadow_map = at("u_shadow_map");
    p.camera_right = at("u_camera_right");
    p.camera_up = at("u_camera_up");
    if (p.info) {
        for (const ShaderProperty& property : p.info->properties) {
            // A missing property still pushes its -1, which keeps the indices in step with
            // info->properties. The std::string supplies the closing zero GL needs.
            p.properties.push_back(at(std::string(property.name).c_str()));
        }
    }
}

}  // namespace

std::optional<GlProgram> build_program(std::string_view label, const GlShaderSource& source,
                                       const ShaderInfo* info) {
    GLuint vertex = compile(GL_VERTEX_SHADER, source.vertex, label);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, source.fragment, label);
    // Checked only after both compiles, so one run logs the errors of both stages. Deleting shader
    // 0 does nothing.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return std::nullopt;
    }
    GlProgram program;
    program.id = glCreateProgram();
    // Only the pointer is kept, so the ShaderInfo has to outlive the program.
    program.info = info;
    glAttachShader(program.id, vertex);
    glAttachShader(program.id, fragment);
    glLinkProgram(program.id);
    // An attached shader is merely marked here; GL frees it when the program itself goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        log_error("shader \"" + std::string(label) +
                  "\" does not link: " + info_log(program.id, true));
        glDeleteProgram(program.id);
        return std::nullopt;
    }
    find_uniforms(program);
    // glUniform1i acts on the program in use, hence the binding. The units are stored in the
    // program, so colour textures on unit 0 and the shadow map on unit 1 need setting just once.
    glUseProgram(program.id);
    if (program.texture >= 0) glUniform1i(program.texture, 0);
    if (program.shadow_map >= 0) glUniform1i(program.shadow_map, 1);
    glUseProgram(0);
    return program;
}

void destroy_program(GlProgram& program) {
    if (program.id) glDeleteProgram(program.id);
    // Clearing the id makes a second call harmless.
    program.id = 0;
}

}  // namespace zd::gfx
