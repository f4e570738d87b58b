#pragma once
// RGBA8 pictures in memory (rows top first) and their PNG files: screenshots, icons,
// procedural textures and pictures read from disk or downloaded.

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <vector>

namespace zd::gfx {

using Rgba = glm::u8vec4;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, rows top first

    Image() = default;
    Image(int width, int height, Rgba fill = Rgba(0, 0, 0, 255));

    bool empty() const { return width <= 0 || height <= 0; }
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba colour);
};

// Larger pictures are refused when read: they are not what a game texture or a downloaded
// picture can be, and would only cost memory.
inline constexpr int max_image_side = 8192;

bool write_png(const Image& image, const std::filesystem::path& file);
// PNG, JPEG and the other formats stb_image knows, converted to RGBA8. Missing files,
// damaged data and oversized pictures give nullopt and a log line, never a crash.
std::optional<Image> read_image(const std::filesystem::path& file);
std::optional<Image> decode_image(std::span<const std::uint8_t> bytes);

}  // namespace zd::gfx
