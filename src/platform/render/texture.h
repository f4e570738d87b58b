#pragma once
// Texture handles and how a texture is stored and sampled. Pixel rows come top first, as in
// an Image; texture coordinate (0, 0) is the bottom-left corner of the picture.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/render/handle_pool.h"

namespace zd::gfx {

using TextureId = Handle<struct TextureTag>;

enum class TextureFormat {
    Rgba8,   // 4 bytes a pixel
    Alpha8,  // 1 byte a pixel, sampled as white with that alpha (font atlases)
};
enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

struct TextureOptions {
    TextureFormat format = TextureFormat::Rgba8;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;
};

inline constexpr int max_texture_side = 8192;

std::size_t bytes_per_pixel(TextureFormat format);
// True when the pixel data fits the size and format; otherwise logs what is wrong.
bool check_texture_data(int width, int height, std::span<const std::uint8_t> pixels,
                        TextureFormat format);

}  // namespace zd::gfx
