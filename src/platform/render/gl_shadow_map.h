#pragma once
// The sun's shadow map: a depth picture of the casters seen along the first directional
// light, fitted around the camera that draws first in the frame. Lit shaders compare against
// it; later cameras in the same frame (a minimap) reuse it.

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/gl_program.h"

namespace zd::gfx {

class GlShadowMap {
public:
    GlShadowMap() = default;
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;
    ~GlShadowMap() {
        release();
        destroy_program(program);
    }

    bool init();  // builds the depth-only program
    // Reallocates only when the size changes; 0 frees the map.
    bool prepare(int size);
    int size() const { return side; }

    // Binds the map's frame buffer with a light view around `centre` (a box `radius` wide
    // each way), snapped to whole texels so edges do not crawl as the camera moves.
    void begin(glm::vec3 light_direction, glm::vec3 centre, float radius);
    // True when a sphere in world space reaches into the map's box.
    bool sees(glm::vec3 centre, float radius) const;
    void draw(GLuint vao, GLsizei index_count, const glm::mat4& model);
    void end();

    // World position to shadow-map coordinates (xy in 0..1, z the depth to compare).
    const glm::mat4& world_to_map() const { return to_map; }
    GLuint texture() const { return depth_texture; }

private:
    void release();

    GlProgram program;
    GLuint fbo = 0, depth_texture = 0;
    int side = 0;
    glm::mat4 light_view_proj{1.0f};
    glm::mat4 to_map{1.0f};
    glm::mat4 light_view{1.0f};
    float box_radius = 0.0f;
    float depth_reach = 0.0f;
};

}  // namespace zd::gfx
