#pragma once
// Small pictures encoded in the test with stb_image_write.

#include <cstdint>
#include <vector>

namespace zd::net::test_support {

using Bytes = std::vector<std::uint8_t>;

// A width x height RGBA picture whose pixel (x, y) is (x * 40, y * 40, 200, 255).
Bytes gradient_rgba(int width, int height);
Bytes make_png(int width, int height);
Bytes make_jpeg(int width, int height);
Bytes make_bmp(int width, int height);

}  // namespace zd::net::test_support
