/*
 * Draws UI quads by copying their corners into one vertex buffer and issuing an indexed draw for
 * each run of neighbours that can share GL state. init() must succeed before draw() shows
 * anything; until then, and after release(), the zero vao makes draw() return early. Quads are
 * drawn in the order given, so later ones blend over earlier ones. The index buffer holds a fixed
 * pattern and is refilled just when it has to grow, while the vertices are sent anew on each draw.
 */
#include "platform/render/gl_ui_pass.h"

#include <algorithm>
#include <cstddef>

namespace zd::gfx {
namespace {

bool same_batch(const UiQuad& a, const UiQuad& b) {
    return a.texture == b.texture && a.clip == b.clip;
}

// Scissor state stays set between draw calls, so a batch without a clip has to switch the test off
// or it would inherit the previous batch's rectangle. With a frame 600 high, a clip at y 10 and
// height 50 starts at 600 - 10 - 50 = 540 from the bottom. Sizes are held at 0 or more because
// glScissor rejects negative ones.
void set_clip(const std::optional<PixelRect>& clip, glm::ivec2 frame_size) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // UI rectangles count from the top, OpenGL's from the bottom.
    glScissor(clip->x, frame_size.y - clip->y - clip->height, std::max(clip->width, 0),
              std::max(clip->height, 0));
}

}  // namespace

bool GlUiPass::init() {
    auto built = build_program("UI", ui_shader_source());
    if (!built) return false;
    program = std::move(*built);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertex_buffer);
    glGenBuffers(1, &index_buffer);
    // The vertex array records the index buffer binding and the attribute layout, so it must be
    // bound before either is set.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    auto attribute = [](GLuint index, GLint components, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    glBindVertexArray(0);
    grow_indices(256);
    return true;
}

void GlUiPass::release() {
    if (!vao) return;
    destroy_program(program);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vertex_buffer);
    glDeleteBuffers(1, &index_buffer);
    vao = vertex_buffer = index_buffer = 0;
}

// Capacity at least doubles, so a slowly growing UI seldom reallocates: from 256 quads, a request
// for 300 gives 512 and one for 600 gives 600. Quad 1 gets the indices 4, 5, 6, 4, 6, 7. This
// leaves no vertex array bound, which is why draw() calls it before binding its own.
void GlUiPass::grow_indices(std::size_t quad_count) {
    if (quad_count <= index_capacity) return;
    index_capacity = std::max(quad_count, index_capacity * 2);
    std::vector<std::uint32_t> indices(index_capacity * 6);
    for (std::uint32_t q = 0; q < index_capacity; ++q) {
        const std::uint32_t v = q * 4;
        const std::uint32_t quad[] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + q * 6);
    }
    glBindVertexArray(vao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlUiPass::upload(std::span<const UiQuad> quads) {
    vertices.clear();
    for (const UiQuad& q : quads) {
        const glm::vec4 uv = q.uv;
        // Corners 0 and 1 take uv.w and corners 2 and 3 take uv.y; a uv of (0, 0, 1, 1) gives (0,
        // 1), (1, 1), (1, 0), (0, 0).
        const glm::vec2 corner_uv[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
        for (int i = 0; i < 4; ++i) vertices.push_back({q.corners[i], corner_uv[i], q.color});
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
}

void GlUiPass::draw(std::span<const UiQuad> quads, glm::ivec2 frame_size,
                    const HandlePool<TextureId, GlTexture>& textures, GLuint white_texture,
                    FrameStats& stats) {
    if (quads.empty() || !vao) return;
    grow_indices(quads.size());
    glBindVertexArray(vao);
    upload(quads);
    glUseProgram(program.id);
    glUniform2f(program.screen, static_cast<float>(frame_size.x), static_cast<float>(frame_size.y));
    glViewport(0, 0, frame_size.x, frame_size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target's alpha builds up as coverage instead of being
    // multiplied by the source alpha twice.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    std::size_t first = 0;
    while (first < quads.size()) {
        // Merging stops at the first quad that differs, since joining distant ones would change
        // what overlaps what: textures A, A, B, A make three draw calls.
        std::size_t end = first + 1;
        while (end < quads.size() && same_batch(quads[first], quads[end])) ++end;
        const GlTexture* texture = textures.get(quads[first].texture);
        // An empty or outdated texture id yields null here, and the quad is drawn with the white
        // texture.
        glBindTexture(GL_TEXTURE_2D, texture ? texture->id : white_texture);
        set_clip(quads[first].clip, frame_size);
        // The offset is in bytes: a batch starting at quad 2 begins 2 * 6 * 4 = 48 bytes into the
        // index buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
        ++stats.draw_calls;
        ++stats.ui_batches;
        first = end;
    }
    stats.ui_quads += static_cast<int>(quads.size());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace zd::gfx
