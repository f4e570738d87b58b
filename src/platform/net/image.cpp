/*
 * Decodes downloaded pictures with stb_image and scales them down. decode_image runs its checks
 * from cheap to costly, signature, length, JPEG tables and header size, and decodes the pixels
 * last. shrink_to_fit then works in place on the decoded result.
 */
#include "platform/net/image.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/net/jpeg_tables.h"

namespace zd::net {
namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// stb_image also reads BMP, GIF, PSD and more; outside pictures are held to the two formats
// the servers publish, which keeps the rarely used decoders away from untrusted bytes.
bool is_png(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return starts_with(bytes, png);
}

bool is_jpeg(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t jpeg[] = {0xff, 0xd8, 0xff};
    return starts_with(bytes, jpeg);
}

std::string reason() {
    // Guards against a null text, from which a std::string must not be built.
    const char* text = stbi_failure_reason();
    return text ? text : "unknown reason";
}

}  // namespace

std::variant<Image, std::string> decode_image(std::span<const std::uint8_t> bytes,
                                              std::size_t max_pixels) {
    if (!is_png(bytes) && !is_jpeg(bytes)) return std::string("not a PNG or JPEG picture");
    // stb_image takes the length as an int, so a longer input could not be passed on whole.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::string("picture too big");
    const int length = static_cast<int>(bytes.size());
    // Stays ahead of both stb_image calls, because reading a JPEG's header already goes through
    // the tables that come before the frame header.
    if (is_jpeg(bytes) && !jpeg_huffman_tables_fit(bytes))
        return std::string("picture has a damaged JPEG table");

    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        return "picture does not decode: " + reason();
    }
    // Multiplied as size_t, since the sides have not been limited yet and an int product could
    // overflow.
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width > max_picture_side || height > max_picture_side) {
        return "picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels has a side over " + std::to_string(max_picture_side);
    }
    if (width <= 0 || height <= 0 || pixels > max_pixels) {
        return "picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels is over the limit of " + std::to_string(max_pixels);
    }

    // The pointer frees the pixels on every way out, also if the copy below throws. The 4 asks for
    // RGBA whatever the file holds; `channels` receives the file's own count, so the size must not
    // be computed from it.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4),
        stbi_image_free);
    if (!data) return "picture does not decode: " + reason();

    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(data.get(), data.get() + pixels * 4);
    return image;
}

void shrink_to_fit(Image& image, int max_side) {
    if (max_side <= 0) return;
    // Rounded up so that the longer side fits: 5000x3000 with a limit of 2048 gives (5000 + 2047)
    // / 2048 = 3, and so 1666x1000.
    const int factor = (std::max(image.width, image.height) + max_side - 1) / max_side;
    if (factor <= 1) return;
    // Rounding down drops the leftover edge, here 2 of the 5000 columns. A side shorter than the
    // factor would become 0 and is kept at 1.
    const int width = std::max(image.width / factor, 1),
              height = std::max(image.height / factor, 1);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) {
                unsigned sum = 0, count = 0;
                // The bounds matter for a side shorter than the factor: with 5000x2 and factor 3 a
                // block has just 2 rows, and `count` is 6 instead of 9.
                for (int dy = 0; dy < factor && y * factor + dy < image.height; ++dy)
                    for (int dx = 0; dx < factor && x * factor + dx < image.width; ++dx, ++count)
                        sum += image.rgba[(static_cast<std::size_t>(y * factor + dy) * image.width +
                                           x * factor + dx) *
                                              4 +
                                          c];
                out[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>(sum / count);
            }
    image.width = width;
    image.height = height;
    image.rgba = std::move(out);
}

}  // namespace zd::net
