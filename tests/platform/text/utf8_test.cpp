/*
 * Converts between UTF-8 bytes and code points in both directions and checks that valid text
 * survives unchanged while broken input turns into replacement characters. Decoding accepts
 * arbitrary bytes and encoding accepts arbitrary 32-bit values, so both directions are tested with
 * input that has no valid counterpart.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace zd::text {
namespace {

TEST(Utf8, RoundTripsEveryEncodingLength) {
    // Together these hold sequences of one, two, three and four bytes, plus the empty string.
    const std::string samples[] = {"",         "Zendrift",       "caf\u00e9",
                                   "\u20ac 5", "\U0001F3CE car", "\u0645\u0631\u062d\u0628\u0627"};
    for (const std::string& s : samples) {
        SCOPED_TRACE(s);
        EXPECT_EQ(encode_utf8(decode_utf8(s)), s);
    }
    EXPECT_EQ(decode_utf8("a\u00e9\u20ac\U0001F3CE"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F3CE}));
}

// Each maximal ill-formed subpart becomes one U+FFFD, as the Unicode standard recommends.
TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    constexpr char32_t R = kReplacementChar;
    // E2 82 is a valid start of a longer sequence, so both bytes share one replacement. C0 cannot
    // start a sequence, so C0 AF gives two. ED A0 would begin a surrogate, so its three bytes are
    // replaced one by one.
    const struct {
        const char* name;
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"stray continuation", "\x80", {R}},
        {"invalid lead",
         "a\xFF"
         "b",
         {U'a', R, U'b'}},
        {"truncated at end", "a\xC3", {U'a', R}},
        {"truncated before ascii",
         "\xE2\x82"
         "a",
         {R, U'a'}},
        {"truncated four-byte",
         "\xF0\x9F\x98"
         "x",
         {R, U'x'}},
        {"overlong two-byte", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"valid after broken", "\xC3\xC3\xA9", {R, 0xE9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_utf8(c.bytes), c.expected);
    }
}

TEST(Utf8, AnyBytesDecodeToTextThatRoundTrips) {
    std::string bytes(3, '\0');
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; b += 3) {
            bytes[0] = char(a);
            bytes[1] = char(b);
            // Gives a value from 0x80 to 0xBF, a continuation byte, so that the loop also reaches
            // well-formed sequences.
            bytes[2] = char(0x80 | (a ^ b) % 64);
            const std::u32string decoded = decode_utf8(bytes);
            ASSERT_FALSE(decoded.empty());
            // The original bytes may be lost to replacements, so it is the decoded text that must
            // survive a round trip.
            ASSERT_EQ(decode_utf8(encode_utf8(decoded)), decoded);
        }
    }
}

TEST(Utf8, EncodingUnencodableValuesWritesReplacement) {
    // A surrogate and a value just past the Unicode range have no UTF-8 form; 0x10FFFF is the last
    // that does.
    EXPECT_EQ(encode_utf8(std::u32string{0xD800}), "\uFFFD");
    EXPECT_EQ(encode_utf8(std::u32string{0x110000}), "\uFFFD");
    EXPECT_EQ(encode_utf8(std::u32string{0x10FFFF}), "\U0010FFFF");
}

TEST(Utf8, DecodeIntoReusesTheBuffer) {
    std::u32string out = U"left over";
    // Earlier content must be replaced, not appended to.
    decode_utf8("ok", out);
    EXPECT_EQ(out, U"ok");
}

}  // namespace
}  // namespace zd::text
