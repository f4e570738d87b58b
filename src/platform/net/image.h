#pragma once
// Pictures downloaded from outside: PNG and JPEG only, decoded to 8-bit RGBA, rows top first.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace zd::net {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

inline constexpr std::size_t default_max_pixels = 4096 * 4096;
// No side may be longer, whatever the pixel count: the texture would refuse it.
inline constexpr int max_picture_side = 4096;

// Decodes a PNG or JPEG picture, or returns why it cannot. The header is read first so a
// picture larger than max_pixels is refused before any memory is spent on it. Any bytes are
// safe to pass in: outside data never crashes the game.
std::variant<Image, std::string> decode_image(std::span<const std::uint8_t> bytes,
                                              std::size_t max_pixels = default_max_pixels);

// Shrinks a picture by a whole factor (each pixel the mean of a square of them) until neither
// side is longer than `max_side`; a picture that fits is left as it is.
void shrink_to_fit(Image& image, int max_side);

}  // namespace zd::net
