/*
 * Holds pixel access for in-memory pictures and moves them to and from encoded files through stb.
 * Reading goes from file to bytes to decode_image(), which checks the header's dimensions before
 * it lets stb decode the pixels. Failures are logged and reported through the return value, so
 * callers have to test it.
 */
#include "platform/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/log.h"

namespace zd::gfx {

// Negative sizes become 0, giving an empty image. The cast makes the byte count a size_t product,
// which an int could overflow.
Image::Image(int w, int h, Rgba fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &fill, 4);
}

// x and y must lie inside the image, as nothing checks them. In a picture 4 wide, pixel (2, 1)
// starts at byte (1 * 4 + 2) * 4 = 24.
Rgba Image::at(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return Rgba(p[0], p[1], p[2], p[3]);
}

void Image::set(int x, int y, Rgba colour) {
    std::memcpy(&pixels[(static_cast<std::size_t>(y) * width + x) * 4], &colour, 4);
}

bool write_png(const Image& image, const std::filesystem::path& file) {
    // The fields are public, so the buffer may disagree with the size; the encoder would then read
    // past its end.
    if (image.empty() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        log_error("write_png: empty or inconsistent image for " + file.string());
        return false;
    }
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4)) {
        log_error("write_png: cannot write " + file.string());
        return false;
    }
    return true;
}

std::optional<Image> decode_image(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an int, hence the upper limit.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        log_warning("decode_image: no data");
        return std::nullopt;
    }
    const auto size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) {
        log_warning(std::string("decode_image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > max_image_side || height > max_image_side) {
        log_warning("decode_image: picture of " + std::to_string(width) + "x" +
                    std::to_string(height) + " refused");
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
    // count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (!data) {
        log_warning(std::string("decode_image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    // The pixels are copied because stb owns its buffer, which must go back through
    // stbi_image_free().
    image.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return image;
}

std::optional<Image> read_image(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log_warning("read_image: cannot open " + file.string());
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives no bytes, which decode_image() refuses.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto image = decode_image(bytes);
    if (!image) log_warning("read_image: " + file.string() + " is not a readable picture");
    return image;
}

}  // namespace zd::gfx
