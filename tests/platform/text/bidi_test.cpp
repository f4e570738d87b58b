#include "platform/text/bidi.h"

#include <gtest/gtest.h>

#include "platform/text/utf8.h"

namespace zd::text {
namespace {

// Letters in logical order.
const std::string kMarhaba = "\u0645\u0631\u062d\u0628\u0627";  // meem reh hah beh alef
const std::string kSalam = "\u0633\u0644\u0627\u0645";          // seen lam alef meem

// Presentation forms B in visual (left to right) order: alef final, beh medial, hah initial,
// reh final, meem initial. Reh does not join to the letter after it, so hah starts a new group.
const std::u32string kMarhabaVisual = {0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3};
// meem isolated (alef does not join forward), lam-alef final ligature, seen initial.
const std::u32string kSalamVisual = {0xFEE1, 0xFEFC, 0xFEB3};

TEST(Bidi, ShapesAndReordersArabic) {
    const struct {
        const char* name;
        std::string logical;
        std::u32string visual;
    } cases[] = {
        {"joining forms", kMarhaba, kMarhabaVisual},
        {"lam-alef ligature leaves no placeholder", kSalam, kSalamVisual},
        {"lone lam-alef", "\u0644\u0627", {0xFEFB}},
        {"digits after arabic stay left to right", kMarhaba + " 123", U"123 " + kMarhabaVisual},
        {"digits first in an arabic line", "123 " + kMarhaba, kMarhabaVisual + U" 123"},
        {"brackets mirror", "(" + kMarhaba + ")", U"(" + kMarhabaVisual + U")"},
        {"arabic inside a latin line", "Level " + kMarhaba, U"Level " + kMarhabaVisual},
        {"each line on its own", kMarhaba + "\n" + kSalam, kMarhabaVisual + U"\n" + kSalamVisual},
        {"latin line next to an arabic one", "Go!\n" + kSalam, U"Go!\n" + kSalamVisual},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_utf8(shape_for_display(c.logical)), c.visual);
    }
}

TEST(Bidi, TextWithoutRtlComesBackUnchanged) {
    const std::string samples[] = {"", "Hello, World! 123", "Caf\u00e9 \u20ac", "bad \xFF byte",
                                   "two\nlines"};
    for (const std::string& s : samples) {
        EXPECT_FALSE(has_rtl(s)) << s;
        EXPECT_EQ(shape_for_display(s), s);
    }
}

TEST(Bidi, DetectsRightToLeftText) {
    EXPECT_TRUE(has_rtl(kMarhaba));
    EXPECT_TRUE(has_rtl("score \u05E9"));  // Hebrew
    EXPECT_TRUE(has_rtl("\u200F"));        // right-to-left mark
    EXPECT_TRUE(has_rtl("\uFEFB"));        // already shaped
    EXPECT_FALSE(has_rtl("\u00e9\u4e2d\u6587"));
}

TEST(Bidi, BrokenBytesInArabicTextBecomeReplacements) {
    const std::u32string shaped = decode_utf8(shape_for_display("\u0645\xFF\u0627"));
    ASSERT_EQ(shaped.size(), 3u);
    EXPECT_EQ(shaped[1], kReplacementChar);
}

TEST(Bidi, StrongDirectionOfCharacters) {
    EXPECT_EQ(strong_direction(U'a'), StrongDirection::left_to_right);
    EXPECT_EQ(strong_direction(0x0645), StrongDirection::right_to_left);
    EXPECT_EQ(strong_direction(0xFEE3), StrongDirection::right_to_left);
    EXPECT_EQ(strong_direction(U'7'), StrongDirection::none);
    EXPECT_EQ(strong_direction(U' '), StrongDirection::none);
}

}  // namespace
}  // namespace zd::text
