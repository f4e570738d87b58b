/*
 * Owns the GPU resources behind the mesh and texture handles and carries a frame from clearing to
 * the window. Drawing goes into an off-screen target; end_frame resolves it and copies it to the
 * window's framebuffer, without swapping. Two flags steer this: in_frame lets a draw open a frame
 * by itself, and `resolved` tells read_pixels whether the readable copy is current. Code that
 * touches GL bindings also clears the matching bound_ pointer, so that later drawing does not rely
 * on a binding that has gone.
 */
#include "platform/render/gl_renderer.h"

#include <cstring>
#include <set>
#include <string>

#include "platform/base/log.h"
#include "platform/render/gl_shader_sources.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/shader_catalog.h"

namespace zd::gfx {
namespace {

void report_gl_errors() {
    static std::set<GLenum> reported;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        // The set lasts for the whole process, so an error repeated every frame is logged once per
        // code. The loop empties GL's queue, which can hold several.
        if (reported.insert(error).second) {
            log_warning("renderer: OpenGL error " + std::to_string(error));
        }
    }
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(Window& window, const QualityProfile& quality) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(window));
    // Must precede init(), which reads the shadow and multisampling settings. If init() fails, the
    // unique_ptr destroys the half-built renderer.
    renderer->quality_ = quality;
    if (!renderer->init()) return nullptr;
    return renderer;
}

GlRenderer::GlRenderer(Window& window) : window(window) {}

// Takes effect at once for existing textures and the shadow map; the sample count reaches the
// target at the next begin_frame.
void GlRenderer::set_quality(const QualityProfile& profile) {
    quality_ = profile;
    textures.for_each([&](GlTexture& texture) { set_gl_anisotropy(texture, profile.anisotropy); });
    shadows.prepare(profile.shadows ? profile.shadow_map_size : 0);
    // Setting anisotropy binds textures, so the material last bound can no longer be assumed in
    // place.
    bound_material = nullptr;
}

bool GlRenderer::init() {
    for (const ShaderInfo& info : shader_catalog()) {
        auto program = build_program(info.name, mesh_shader_source(info.name), &info);
        if (!program) return false;
        // Programs keep the catalog's order, one per entry, so a catalog index is also an index
        // here.
        programs.push_back(std::move(*program));
    }
    if (!ui.init() || !shadows.init()) return false;
    shadows.prepare(quality_.shadows ? quality_.shadow_map_size : 0);
    const std::uint8_t white[] = {255, 255, 255, 255};
    white_texture = create_gl_texture(1, 1, white, {.mipmaps = false}).id;
    sky_box = create_gl_mesh(make_box(glm::vec3(2.0f)));
    glFrontFace(GL_CW);  // see mesh_data.h: outward faces read clockwise in our world
    glCullFace(GL_BACK);
    // A window may report a size of 0, for example when minimised; the target is kept at 1x1 or
    // more.
    return target.prepare(glm::max(window.size_pixels(), glm::ivec2(1)), quality_.msaa_samples);
}

GlRenderer::~GlRenderer() {
    // GL objects are released by hand while the window's context still exists; the target frees
    // its own buffers when the members are destroyed afterwards.
    meshes.for_each([](GlMesh& mesh) { destroy_gl_mesh(mesh); });
    textures.for_each([](GlTexture& texture) { destroy_gl_texture(texture); });
    for (GlProgram& program : programs) destroy_program(program);
    ui.release();
    // init() can stop before these exist, as when a shader does not build, and this destructor
    // still runs.
    if (sky_box.vao) destroy_gl_mesh(sky_box);
    if (white_texture) glDeleteTextures(1, &white_texture);
}

MeshId GlRenderer::upload(const MeshData& mesh) {
    if (auto error = mesh_error(mesh); !error.empty()) {
        log_error("upload: " + error);
        return {};
    }
    // Creating a mesh leaves no vertex array bound, so the next draw has to bind its own.
    bound_mesh = nullptr;
    return meshes.insert(create_gl_mesh(mesh));
}

void GlRenderer::destroy_mesh(MeshId id) {
    GlMesh mesh;
    if (meshes.take(id, mesh)) destroy_gl_mesh(mesh);
    // Cleared so that another mesh stored later at the same address is not taken for the one
    // already bound.
    bound_mesh = nullptr;
}

bool GlRenderer::update_mesh(MeshId id, const MeshData& data) {
    GlMesh* mesh = meshes.get(id);
    // Bad data is turned down before anything is touched: the old mesh stays drawable and the
    // caller gets false.
    if (!mesh || !mesh_error(data).empty()) return false;
    update_gl_mesh(*mesh, data, vertex_scratch);
    bound_mesh = nullptr;
    return true;
}

TextureId GlRenderer::create_texture(int width, int height, std::span<const std::uint8_t> pixels,
                                     const TextureOptions& options) {
    if (!check_texture_data(width, height, pixels, options.format)) return {};
    bound_material = nullptr;
    GlTexture texture = create_gl_texture(width, height, pixels, options);
    set_gl_anisotropy(texture, quality_.anisotropy);
    return textures.insert(texture);
}

bool GlRenderer::update_texture(TextureId id, int width, int height,
                                std::span<const std::uint8_t> pixels) {
    GlTexture* texture = textures.get(id);
    // The format is fixed at creation; an update may change the size but its bytes are checked
    // against that format.
    if (!texture || !check_texture_data(width, height, pixels, texture->options.format))
        return false;
    update_gl_texture(*texture, width, height, pixels);
    bound_material = nullptr;
    return true;
}

void GlRenderer::destroy_texture(TextureId id) {
    GlTexture texture;
    if (textures.take(id, texture)) destroy_gl_texture(texture);
    bound_material = nullptr;
}

glm::ivec2 GlRenderer::texture_size(TextureId id) const {
    const GlTexture* texture = textures.get(id);
    return texture ? texture->size : glm::ivec2(0);
}

void GlRenderer::begin_frame(glm::ivec2 size) {
    frame_stats = {};
    ++frame_serial;
    // Set before the target is prepared, so when the buffers are refused, ensure_frame() does not
    // try again within the same frame.
    in_frame = true;
    resolved = false;
    if (!target.prepare(glm::max(size, glm::ivec2(1)), quality_.msaa_samples)) return;
    target.bind_for_drawing();
    // glClear obeys both the scissor box and the depth mask, so leftovers from earlier drawing
    // must be reset before it.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target.size().x, target.size().y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::ensure_frame() {
    if (!in_frame) begin_frame(window.size_pixels());
}

void GlRenderer::draw_ui(std::span<const UiQuad> quads) {
    ensure_frame();
    target.bind_for_drawing();
    ui.draw(quads, target.size(), textures, white_texture, frame_stats);
    bound_program = nullptr;
    // The picture has changed since any earlier resolve, so a read now needs a fresh one.
    resolved = false;
}

void GlRenderer::end_frame() {
    // With nothing drawn since the last frame, this opens one, and the window shows black.
    ensure_frame();
    target.resolve();
    resolved = true;
    in_frame = false;
    const glm::ivec2 from = target.size();
    const glm::ivec2 to = window.size_pixels();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.read_framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A frame of another size is stretched, say 1280x720 over 1920x1080. GL cannot scale straight
    // from multisampled buffers, so the resolve above has to come first.
    glBlitFramebuffer(0, 0, from.x, from.y, 0, 0, to.x, to.y, GL_COLOR_BUFFER_BIT,
                      from == to ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    report_gl_errors();
}

Image GlRenderer::read_pixels() {
    const glm::ivec2 size = target.size();
    if (size.x <= 0 || size.y <= 0) return {};
    if (!resolved) {
        target.resolve();
        resolved = true;
    }
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.read_framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // Reading in mid-frame changes the framebuffer bindings; this lets drawing carry on where it
    // was.
    if (in_frame) target.bind_for_drawing();
    Image image(size.x, size.y);
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // GL hands over the bottom row first and the image wants the top: with 3 rows, image row 0
        // comes from row 2.
        std::memcpy(&image.pixels[y * row], &rows[(size.y - 1 - y) * row], row);
    }
    // Blending leaves arbitrary alpha in the target, so the picture is made opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace zd::gfx
