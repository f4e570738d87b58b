/*
 * Decodes and encodes UTF-8 one code point at a time; the string versions loop over the
 * single-character ones. Decoding classifies the lead byte first, then checks each following byte
 * against a range before using its bits.
 */
#include "platform/text/utf8.h"

namespace zd::text {
namespace {

// What a lead byte promises: the sequence length, its payload bits and the allowed range of the
// second byte (narrowed for overlong forms, surrogates and values above U+10FFFF).
struct LeadByte {
    int length = 0;
    char32_t bits = 0;
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
};

// Length 0 marks a byte that cannot start a sequence: a continuation byte, C0 or C1 (always
// overlong), or anything above F4.
LeadByte classify_lead(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return {2, char32_t(b & 0x1F)};
    if (b == 0xE0) return {3, char32_t(b & 0x0F), 0xA0, 0xBF};
    // Has to come before the general E1 to EF test, which would also accept ED and let surrogates
    // through.
    if (b == 0xED) return {3, char32_t(b & 0x0F), 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, char32_t(b & 0x0F)};
    if (b == 0xF0) return {4, char32_t(b & 0x07), 0x90, 0xBF};
    if (b == 0xF4) return {4, char32_t(b & 0x07), 0x80, 0x8F};
    if (b >= 0xF1 && b <= 0xF3) return {4, char32_t(b & 0x07)};
    return {};
}

}  // namespace

char32_t next_code_point(std::string_view utf8, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(utf8[pos++]);
    if (b0 < 0x80) return b0;
    LeadByte lead = classify_lead(b0);
    if (lead.length == 0) return kReplacementChar;
    char32_t cp = lead.bits;
    unsigned char min = lead.second_min;
    unsigned char max = lead.second_max;
    for (int i = 1; i < lead.length; ++i) {
        if (pos >= utf8.size()) return kReplacementChar;
        const auto b = static_cast<unsigned char>(utf8[pos]);
        // Returns without stepping over the bad byte: E2 82 41 gives U+FFFD, and the next call
        // reads 41 as "A".
        if (b < min || b > max) return kReplacementChar;
        // Each byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
        // The narrowed range applies to the second byte only.
        min = 0x80;
        max = 0xBF;
    }
    return cp;
}

void decode_utf8(std::string_view utf8, std::u32string& out) {
    out.clear();
    for (std::size_t pos = 0; pos < utf8.size();) out.push_back(next_code_point(utf8, pos));
}

std::u32string decode_utf8(std::string_view utf8) {
    std::u32string out;
    // Enough for any input, as each code point uses up at least one byte.
    out.reserve(utf8.size());
    decode_utf8(utf8, out);
    return out;
}

void append_utf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the substitute is written as three bytes.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encode_utf8(std::u32string_view code_points) {
    std::string out;
    // A lower bound that is exact for ASCII; other characters make the string grow.
    out.reserve(code_points.size());
    for (char32_t cp : code_points) append_utf8(out, cp);
    return out;
}

}  // namespace zd::text
