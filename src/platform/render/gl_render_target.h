#pragma once
// The frame the renderer draws into: its own framebuffer, multisampled when asked, so the
// picture can be read back after the window has swapped and headless windows work alike.

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

namespace zd::gfx {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget() { release(); }

    // Reallocates only when the size changes; false when the driver refuses the buffers.
    bool prepare(glm::ivec2 size, int samples);
    void bind_for_drawing() const;
    // Makes the finished picture readable from read_framebuffer().
    void resolve();
    GLuint read_framebuffer() const { return samples > 0 ? resolve_fbo : draw_fbo; }
    glm::ivec2 size() const { return current_size; }
    int sample_count() const { return samples; }

private:
    void release();

    GLuint draw_fbo = 0, colour_buffer = 0, depth_buffer = 0;
    GLuint resolve_fbo = 0, resolve_buffer = 0;
    glm::ivec2 current_size{0};
    int samples = 0;            // what the driver gave
    int requested_samples = 0;  // what was asked, so a clamped request does not reallocate
};

}  // namespace zd::gfx
