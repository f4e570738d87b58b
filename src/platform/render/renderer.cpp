/*
 * Builds the Image-based helpers on the virtual calls, so a backend implements only the raw pixel
 * versions.
 */
#include "platform/render/renderer.h"

namespace zd::gfx {

TextureId Renderer::create_texture(const Image& image, const TextureOptions& options) {
    return create_texture(image.width, image.height, image.pixels, options);
}

bool Renderer::save_png(const std::filesystem::path& file) {
    return write_png(read_pixels(), file);
}

}  // namespace zd::gfx
