/*
 * Checks pixel data against its stated size and format before a texture is made from it.
 */
#include "platform/render/texture.h"

#include <string>

#include "platform/base/log.h"

namespace zd::gfx {

std::size_t bytes_per_pixel(TextureFormat format) {
    return format == TextureFormat::Alpha8 ? 1 : 4;
}

bool check_texture_data(int width, int height, std::span<const std::uint8_t> pixels,
                        TextureFormat format) {
    // Runs before the size is computed, so a negative side is never cast to a huge unsigned
    // number.
    if (width <= 0 || height <= 0 || width > max_texture_side || height > max_texture_side) {
        log_error("texture: size " + std::to_string(width) + "x" + std::to_string(height) +
                  " is out of range");
        return false;
    }
    const std::size_t expected = static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height) * bytes_per_pixel(format);
    // The match is exact, with no row padding: a 2x2 picture takes 16 bytes as Rgba8 and 4 as
    // Alpha8.
    if (pixels.size() != expected) {
        log_error("texture: " + std::to_string(pixels.size()) + " bytes given, " +
                  std::to_string(expected) + " expected");
        return false;
    }
    return true;
}

}  // namespace zd::gfx
