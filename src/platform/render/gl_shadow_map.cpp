/*
 * Renders the depth of shadow casters, as a directional light sees them, into a square texture set
 * up for depth comparison. init builds the program, prepare allocates the texture and frame
 * buffer, and a pass is then begin, one draw per caster and end. begin computes the matrices and
 * extents that sees and world_to_map rely on, so both mean something only after it. The pass
 * leaves the map's frame buffer and viewport bound, so the caller must rebind its own.
 */
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_shadow_map.h"

namespace zd::gfx {
namespace {

constexpr std::string_view depth_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_view_proj;
uniform mat4 u_model;
void main() { gl_Position = u_view_proj * u_model * vec4(a_position, 1.0); }
)";

constexpr std::string_view depth_fragment = R"(#version 330 core
void main() {}
)";

// How far behind the box's centre, along the light, casters still count: tall props and the
// track high above the ground both throw shadows into the box.
constexpr float kDepthReach = 250.0f;

}  // namespace

bool GlShadowMap::init() {
    auto built = build_program("shadow depth", {std::string(depth_vertex), std::string(depth_fragment)});
    if (!built) return false;
    program = std::move(*built);
    return true;
}

bool GlShadowMap::prepare(int size) {
    // Size 0 matches an empty map without a frame buffer, while any other size also needs fbo to
    // exist. A negative size falls through, frees the map and still returns true.
    if (size == side && (size == 0 || fbo)) return true;
    release();
    if (size <= 0) return true;
    side = size;
    glGenTextures(1, &depth_texture);
    glBindTexture(GL_TEXTURE_2D, depth_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float lit[] = {1.0f, 1.0f, 1.0f, 1.0f};  // outside the map nothing is shadowed
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_texture, 0);
    // The frame buffer has no colour attachment, so colour drawing and reading are turned off
    // before completeness is checked.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // release also resets side to 0, so a later prepare with the same size tries again instead of
    // returning early.
    if (!ok) release();
    return ok;
}

void GlShadowMap::begin(glm::vec3 light_direction, glm::vec3 centre, float radius) {
    const glm::vec3 dir = glm::normalize(light_direction);
    // lookAt degenerates when the direction is parallel to up, so a light within about 8 degrees
    // of vertical uses z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
    // Whole texels: the box moves in steps of one texel in the light's own plane.
    const float texel = 2.0f * radius / static_cast<float>(side);
    glm::vec3 local = glm::vec3(view * glm::vec4(centre, 1.0f));
    // With radius 64 and side 1024 a texel is 0.125, so a local x of 3.3 becomes 26 texels, or
    // 3.25. side must be above 0 here.
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    // Moves the snapped centre to the origin, which lets sees compare against plain half extents.
    light_view = glm::translate(glm::mat4(1.0f), -local) * view;
    box_radius = radius;
    depth_reach = kDepthReach;
    const glm::mat4 projection =
        glm::ortho(-radius, radius, -radius, radius, -kDepthReach, kDepthReach);
    light_view_proj = projection * light_view;
    // Scales first, then shifts, taking clip space -1..1 to 0..1: -1 gives 0 and 1 gives 1.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    to_map = bias * light_view_proj;

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, side, side);
    // glClear obeys both the scissor box and the depth mask, so they are set before it.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast: the thin track slabs and open shapes would otherwise leak light.
    glDisable(GL_CULL_FACE);
    // Pushes stored depths away from the light, more on steep slopes, so lit surfaces do not
    // shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(program.id);
    glUniformMatrix4fv(program.view_proj, 1, GL_FALSE, glm::value_ptr(light_view_proj));
}

bool GlShadowMap::sees(glm::vec3 centre, float radius) const {
    const glm::vec3 p = glm::vec3(light_view * glm::vec4(centre, 1.0f));
    // Tests the sphere's bounding cube, so one just outside a corner of the box may still pass.
    return std::abs(p.x) <= box_radius + radius && std::abs(p.y) <= box_radius + radius &&
           std::abs(p.z) <= depth_reach + radius;
}

// Relies on begin having made the program current, and expects 32-bit indices in the vertex array.
void GlShadowMap::draw(GLuint vao, GLsizei index_count, const glm::mat4& model) {
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, index_count, GL_UNSIGNED_INT, nullptr);
}

void GlShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, 0.0f);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GlShadowMap::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth_texture) glDeleteTextures(1, &depth_texture);
    fbo = depth_texture = 0;
    side = 0;
}

}  // namespace zd::gfx
