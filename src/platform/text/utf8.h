#pragma once
// UTF-8 to code points and back. Text reaches us from language files and servers, so decoding
// never fails: each malformed sequence becomes one U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace zd::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at `pos` and moves `pos` past it. A malformed sequence yields
// U+FFFD and consumes only its longest valid prefix (at least one byte), so the byte that broke
// it starts the next sequence. `pos` must be below `utf8.size()`.
char32_t next_code_point(std::string_view utf8, std::size_t& pos);

std::u32string decode_utf8(std::string_view utf8);
// Decodes into `out` (cleared first), reusing its capacity.
void decode_utf8(std::string_view utf8, std::u32string& out);

// Surrogates and values above U+10FFFF are written as U+FFFD.
void append_utf8(std::string& out, char32_t code_point);
std::string encode_utf8(std::u32string_view code_points);

}  // namespace zd::text
