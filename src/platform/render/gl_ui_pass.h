#pragma once
// Draws the UI overlay: all quads go up in one buffer, and each run of quads sharing a texture
// and a clip rectangle becomes one draw call.

#include <epoxy/gl.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "platform/render/gl_program.h"
#include "platform/render/gl_resources.h"
#include "platform/render/handle_pool.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_quad.h"

namespace zd::gfx {

class GlUiPass {
public:
    bool init();
    void release();
    void draw(std::span<const UiQuad> quads, glm::ivec2 frame_size,
              const HandlePool<TextureId, GlTexture>& textures, GLuint white_texture,
              FrameStats& stats);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    void upload(std::span<const UiQuad> quads);
    void grow_indices(std::size_t quad_count);

    GlProgram program;
    GLuint vao = 0, vertex_buffer = 0, index_buffer = 0;
    std::size_t index_capacity = 0;  // in quads
    std::vector<Vertex> vertices;    // kept between frames
};

}  // namespace zd::gfx
