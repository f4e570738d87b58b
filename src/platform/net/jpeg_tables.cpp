#include "platform/net/jpeg_tables.h"

#include <cstddef>

namespace zd::net {
namespace {

constexpr std::uint8_t kDefineHuffmanTables = 0xc4;
constexpr std::uint8_t kEndOfImage = 0xd9;

// Markers that stand alone, without a length: restarts, start of image, TEM.
bool stands_alone(std::uint8_t marker) {
    return (marker >= 0xd0 && marker <= 0xd8) || marker == 0x01;
}

// Reads as the decoder does: past the end it sees zeros.
std::uint8_t byte_at(std::span<const std::uint8_t> bytes, std::size_t at) {
    return at < bytes.size() ? bytes[at] : 0;
}

// The tables of one DHT segment, read like the decoder reads them: table after table while
// the segment's length has room, each a class byte, 16 counts and then its codes.
bool tables_fit(std::span<const std::uint8_t> bytes, std::size_t at, long length) {
    while (length > 0) {
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) codes += byte_at(bytes, at + i);
        if (codes > 256) return false;
        at += 17 + codes;
        length -= static_cast<long>(17 + codes);
    }
    return true;
}

}  // namespace

bool jpeg_huffman_tables_fit(std::span<const std::uint8_t> jpeg) {
    std::size_t at = 2;  // after the start of image
    while (at + 1 < jpeg.size()) {
        // Scan data and fill bytes lie between segments; 0xff 0x00 is a stuffed data byte.
        if (jpeg[at] != 0xff || jpeg[at + 1] == 0xff || jpeg[at + 1] == 0x00) {
            ++at;
            continue;
        }
        const std::uint8_t marker = jpeg[at + 1];
        if (marker == kEndOfImage) return true;
        if (stands_alone(marker)) {
            at += 2;
            continue;
        }
        if (at + 4 > jpeg.size()) return true;
        const std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
        if (marker == kDefineHuffmanTables &&
            !tables_fit(jpeg, at + 4, static_cast<long>(length) - 2)) {
            return false;
        }
        at += 2 + length;
    }
    return true;
}

}  // namespace zd::net
