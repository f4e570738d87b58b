/*
 * Does a renderer's bookkeeping without drawing: a mesh slot holds just a triangle count, a
 * texture slot a size and format, and the frame calls update counters.
 */
#include "platform/render/null_renderer.h"

#include <algorithm>

#include "platform/base/log.h"

namespace zd::gfx {

MeshId NullRenderer::upload(const MeshData& mesh) {
    if (auto error = mesh_error(mesh); !error.empty()) {
        log_error("upload: " + error);
        return {};
    }
    return meshes.insert(mesh.triangle_count());
}

bool NullRenderer::update_mesh(MeshId mesh, const MeshData& data) {
    std::size_t* triangles = meshes.get(mesh);
    // Both checks come before the write, so a stale id or bad data leaves the old count in place.
    if (!triangles || !mesh_error(data).empty()) return false;
    *triangles = data.triangle_count();
    return true;
}

TextureId NullRenderer::create_texture(int width, int height, std::span<const std::uint8_t> pixels,
                                       const TextureOptions& options) {
    if (!check_texture_data(width, height, pixels, options.format)) return {};
    return textures.insert({{width, height}, options.format});
}

bool NullRenderer::update_texture(TextureId texture, int width, int height,
                                  std::span<const std::uint8_t> pixels) {
    TextureInfo* info = textures.get(texture);
    // The id is tested first because the pixel check needs the stored format, which an update
    // never changes.
    if (!info || !check_texture_data(width, height, pixels, info->format)) return false;
    info->size = {width, height};
    return true;
}

glm::ivec2 NullRenderer::texture_size(TextureId texture) const {
    const TextureInfo* info = textures.get(texture);
    return info ? info->size : glm::ivec2(0);
}

void NullRenderer::begin_frame(glm::ivec2 frame) {
    // Clamps each side to at least 1, so a frame of 0 x 720 becomes 1 x 720 and read_pixels still
    // has a picture to return.
    size = glm::max(frame, glm::ivec2(1));
    frame_stats = {};
}

void NullRenderer::render(const CameraView&, const SceneFrame&) {
    ++frame_stats.cameras;
}

void NullRenderer::draw_ui(std::span<const UiQuad> quads) {
    frame_stats.ui_quads += static_cast<int>(quads.size());
}

Image NullRenderer::read_pixels() {
    // Passes no fill colour, so Image's default of opaque black applies.
    return Image(size.x, size.y);
}

}  // namespace zd::gfx
