/*
 * Manages an offscreen framebuffer with colour and depth-stencil storage, multisampled when asked
 * for and supported. Call prepare before drawing, then bind_for_drawing, and resolve once the
 * drawing is done. With samples, a second single-sampled framebuffer receives the resolved colour;
 * without them the drawing framebuffer already holds the final image. A nonzero draw_fbo marks the
 * target as allocated.
 */
#include "platform/render/gl_render_target.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"

namespace zd::gfx {
namespace {

GLuint make_renderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Zero samples gives ordinary single-sampled storage, so one call serves both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    return buffer;
}

bool complete(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

bool GlRenderTarget::prepare(glm::ivec2 size, int wanted_samples) {
    // Compares the requested count, not the granted one. If 16 is asked for and the limit is 8,
    // comparing with 8 would reallocate on every call. Nothing is bound on this path, so callers
    // must not count on prepare for the binding.
    if (draw_fbo && size == current_size && wanted_samples == requested_samples) return true;
    release();
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    requested_samples = wanted_samples;
    samples = std::min(std::max(wanted_samples, 0), static_cast<int>(max_samples));
    current_size = size;

    glGenFramebuffers(1, &draw_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo);
    colour_buffer = make_renderbuffer(GL_RGBA8, size, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_buffer);
    // Uses the same size and sample count as the colour buffer; differing sample counts would
    // leave the framebuffer incomplete.
    depth_buffer = make_renderbuffer(GL_DEPTH24_STENCIL8, size, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth_buffer);
    bool ok = complete(draw_fbo);
    // Resolving needs only colour, so this framebuffer has no depth buffer.
    if (ok && samples > 0) {
        glGenFramebuffers(1, &resolve_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo);
        resolve_buffer = make_renderbuffer(GL_RGBA8, size, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolve_buffer);
        ok = complete(resolve_fbo);
    }
    if (!ok) {
        log_error("renderer: frame buffer of " + std::to_string(size.x) + "x" +
                  std::to_string(size.y) + " is not complete");
        // Clears draw_fbo, so the next prepare tries again instead of taking the early return.
        release();
    }
    return ok;
}

void GlRenderTarget::bind_for_drawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo);
}

void GlRenderTarget::resolve() {
    if (samples == 0 || !draw_fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo);
    // Source and destination rectangles are equal, as a multisample resolve cannot scale.
    glBlitFramebuffer(0, 0, current_size.x, current_size.y, 0, 0, current_size.x, current_size.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds the drawing framebuffer for reading and drawing again, so later draws do not land in
    // the resolved copy.
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo);
}

void GlRenderTarget::release() {
    if (!draw_fbo) return;
    glDeleteFramebuffers(1, &draw_fbo);
    // The resolve names are 0 when there was no multisampling, and GL ignores deletion of 0.
    glDeleteFramebuffers(1, &resolve_fbo);
    glDeleteRenderbuffers(1, &colour_buffer);
    glDeleteRenderbuffers(1, &depth_buffer);
    glDeleteRenderbuffers(1, &resolve_buffer);
    draw_fbo = colour_buffer = depth_buffer = resolve_fbo = resolve_buffer = 0;
    current_size = glm::ivec2(0);
}

}  // namespace zd::gfx
