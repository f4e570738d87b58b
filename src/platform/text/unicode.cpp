#include "platform/text/unicode.h"

#include <algorithm>
#include <iterator>

namespace zd::text {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

template <std::size_t N>
bool in_ranges(const Range (&ranges)[N], char32_t cp) {
    const Range* it = std::lower_bound(std::begin(ranges), std::end(ranges), cp,
                                       [](const Range& r, char32_t c) { return r.last < c; });
    return it != std::end(ranges) && it->first <= cp;
}

// Sorted, non-overlapping.
constexpr Range kRtl[] = {
    {0x0590, 0x08FF},    // Hebrew .. Arabic Extended-A
    {0x200F, 0x200F},    // right-to-left mark
    {0x202B, 0x202B},    // right-to-left embedding
    {0x202E, 0x202E},    // right-to-left override
    {0x2067, 0x2067},    // right-to-left isolate
    {0xFB1D, 0xFDFF},    // Hebrew and Arabic presentation forms A
    {0xFE70, 0xFEFE},    // Arabic presentation forms B
    {0x10800, 0x10FFF},  // historic right-to-left scripts
    {0x1E800, 0x1EFFF},  // Mende Kikakui .. Arabic mathematical symbols
};

constexpr Range kInvisible[] = {
    {0x00AD, 0x00AD},  // soft hyphen
    {0x061C, 0x061C},  // Arabic letter mark
    {0x200B, 0x200F},  // zero width space, joiners, directional marks
    {0x202A, 0x202E},  // embeddings and overrides
    {0x2060, 0x2069},  // word joiner, invisible operators, isolates
    {0xFEFF, 0xFEFF},  // zero width no-break space, FriBidi's ligature placeholder
};

}  // namespace

bool is_rtl_code_point(char32_t cp) {
    return cp >= 0x0590 && in_ranges(kRtl, cp);
}

bool is_invisible_format(char32_t cp) {
    return cp >= 0x00AD && in_ranges(kInvisible, cp);
}

}  // namespace zd::text
