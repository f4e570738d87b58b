/*
 * Builds one gradient in memory and encodes it as PNG, JPEG or BMP through stb_image_write's
 * callback interface, with append collecting the output, so no picture files are needed.
 */
#include "platform/net/test_pictures.h"

#include <stb_image_write.h>

namespace zd::net::test_support {
namespace {

// The encoder may deliver its output in several pieces, so each is added at the end; context is
// the Bytes object whose address the callers pass.
void append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Bytes gradient_rgba(int width, int height) {
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts wrap from the seventh column or row on: 7 * 40 = 280 is stored as 24.
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x * 40),
                                         static_cast<std::uint8_t>(y * 40), 200, 255});
        }
    }
    return pixels;
}

Bytes make_png(int width, int height) {
    Bytes out;
    const Bytes pixels = gradient_rgba(width, height);
    // The last argument is the distance between rows in bytes, four per pixel with no padding.
    stbi_write_png_to_func(append, &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

Bytes make_jpeg(int width, int height) {
    Bytes out;
    const Bytes pixels = gradient_rgba(width, height);
    stbi_write_jpg_to_func(append, &out, width, height, 4, pixels.data(), 95);
    return out;
}

Bytes make_bmp(int width, int height) {
    Bytes out;
    const Bytes pixels = gradient_rgba(width, height);
    stbi_write_bmp_to_func(append, &out, width, height, 4, pixels.data());
    return out;
}

}  // namespace zd::net::test_support
