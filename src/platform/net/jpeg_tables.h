#pragma once
// A look at a JPEG stream's huffman tables before the decoder reads them.

#include <cstdint>
#include <span>

namespace zd::net {

// False when a huffman table (DHT) declares more than 256 codes. The system's stb_image
// (v2.27) trusts those counts and writes past its tables on the heap, so such a picture must
// never reach it. Anything else, damaged or not, is left for the decoder to judge.
bool jpeg_huffman_tables_fit(std::span<const std::uint8_t> jpeg);

}  // namespace zd::net
