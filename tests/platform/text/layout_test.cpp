/*
 * Checks how layout() turns a string into positioned glyph quads and a result holding the block's
 * place, size, line count, font size and whether it fits. Many tests first measure a piece of text
 * and derive the box and the expected numbers from that, so they do not depend on exact font
 * metrics. The wrapping tests rebuild the drawn lines from the quad positions with lines(). Arabic
 * samples go through shape_for_display() first, because layout() is given text in visual order.
 */
#include "platform/text/layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/allocation_counter.h"
#include "platform/text/bidi.h"
#include "platform/text/utf8.h"
#include "text_fixture.h"

namespace zd::text {
namespace {

const std::string kMarhaba = "\u0645\u0631\u062d\u0628\u0627";
const std::string kSalam = "\u0633\u0644\u0627\u0645";
const std::string kShukran = "\u0634\u0643\u0631\u0627";

class LayoutTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts with a fresh atlas and no
    // glyphs carried over from another.
    FontAtlas atlas{dejavu_sans()};

    TextLayout run(std::string_view text, LayoutParams p) { return layout(atlas, text, p); }

    // With no box given, the width comes from the text alone. Tests use it to build boxes that
    // just fit or just fail to.
    float natural_width(std::string_view text, float size) {
        return run(text, {.font_size = size}).result.width;
    }

    // The drawn code points line by line, each line left to right. Glyph tops on one line
    // differ by less than half an em; lines are more than that apart.
    static std::vector<std::u32string> lines(std::vector<GlyphQuad> quads, float size) {
        std::sort(quads.begin(), quads.end(),
                  [](const GlyphQuad& a, const GlyphQuad& b) { return a.y0 < b.y0; });
        std::vector<std::vector<GlyphQuad>> rows;
        for (const GlyphQuad& q : quads) {
            // The gap is measured from the row's first quad, its topmost after the sort, so small
            // differences within a line cannot add up. At size 20 a quad more than 10 pixels below
            // it opens a new row.
            if (rows.empty() || q.y0 - rows.back().front().y0 > size / 2) rows.emplace_back();
            rows.back().push_back(q);
        }
        std::vector<std::u32string> out;
        for (auto& row : rows) {
            // Sorting by x gives visual order, so expected Arabic lines have to be in visual order
            // too.
            std::sort(row.begin(), row.end(),
                      [](const GlyphQuad& a, const GlyphQuad& b) { return a.x0 < b.x0; });
            out.emplace_back();
            for (const GlyphQuad& q : row) out.back() += q.code_point;
        }
        return out;
    }

    // Spaces produce no quad, so an expected string must lose them before it is compared with
    // lines().
    static std::u32string without_spaces(std::string_view utf8) {
        std::u32string cps = decode_utf8(utf8);
        std::erase(cps, U' ');
        return cps;
    }
};

TEST_F(LayoutTest, WrapsAtSpacesWithinTheWidth) {
    const std::string text = "aaa bbb aaa";
    // At exactly this width the space after bbb has no room left, so a space at a break must not
    // count towards the line. One pixel less and bbb moves down, giving three lines.
    const float two_words = natural_width("aaa bbb", 20);
    const struct {
        const char* name;
        float width;
        bool wrap;
        std::vector<std::u32string> expected;
        bool fits;
    } cases[] = {
        {"two words fit exactly", two_words, true, {U"aaabbb", U"aaa"}, true},
        {"one pixel short", two_words - 1, true, {U"aaa", U"bbb", U"aaa"}, true},
        {"wide box", natural_width(text, 20), true, {U"aaabbbaaa"}, true},
        {"no wrapping overflows", 10, false, {U"aaabbbaaa"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayout out = run(text, {.width = c.width, .font_size = 20, .wrap = c.wrap});
        EXPECT_EQ(lines(out.quads, 20), c.expected);
        EXPECT_EQ(out.result.line_count, int(c.expected.size()));
        EXPECT_EQ(out.result.fits, c.fits);
    }
}

TEST_F(LayoutTest, NeverBreaksInsideAWordAndShrinksToFitWhenAllowed) {
    const float four = natural_width("abcd", 20);
    // The box is as wide as four letters. The eight-letter word sticks out of it, which is why
    // fits is false although ij got its own line.
    const TextLayout whole = run("abcdefgh ij", {.width = four, .font_size = 20});
    EXPECT_EQ(lines(whole.quads, 20), (std::vector<std::u32string>{U"abcdefgh", U"ij"}))
        << "the long word stays whole on a line of its own";
    EXPECT_FALSE(whole.result.fits);

    // Eight letters need about twice the width of four, so the size has to fall from 20 to about
    // 10, still above the floor of 8.
    const LayoutParams shrinking{.width = four, .height = 200, .font_size = 20, .shrink_min_size = 8};
    const TextLayout shrunk = run("abcdefgh", shrinking);
    EXPECT_TRUE(shrunk.result.fits);
    EXPECT_LE(shrunk.result.font_size, 10);
    EXPECT_GE(shrunk.result.font_size, 8);
    EXPECT_EQ(shrunk.result.line_count, 1);
    EXPECT_EQ(run("abcd", shrinking).result.font_size, 20) << "a text that fits keeps its size";
    // On one line this is wider than the box by its space. Breaking there solves it, so shrinking
    // is not needed.
    EXPECT_EQ(run("ab cd", shrinking).result.line_count, 2) << "wrapping at a space comes first";

    // Sixteen letters would need a size of about 5, below the floor, so the size stops at 8 and
    // the text still overflows.
    const TextLayout floor = run("abcdefghabcdefgh", shrinking);
    EXPECT_EQ(floor.result.font_size, 8) << "no smaller than the floor";
    EXPECT_FALSE(floor.result.fits);
}

TEST_F(LayoutTest, KeepsLineBreaksAndSpacesLinesEvenly) {
    const float one = run("a", {.font_size = 20}).result.height;
    // The height of two lines less the height of one leaves the distance from one baseline to the
    // next.
    const float pitch = run("a\nb", {.font_size = 20}).result.height - one;
    EXPECT_GT(pitch, 20);

    const TextLayout out = run("a\n\nb", {.font_size = 20});
    EXPECT_EQ(out.result.line_count, 3);
    ASSERT_EQ(out.quads.size(), 2u);
    // Both letters stand on the baseline, so their bottoms can be compared, while their tops
    // differ because b is taller. The empty line between them makes the distance two pitches.
    EXPECT_NEAR(out.quads[1].y1 - out.quads[0].y1, 2 * pitch, 1);

    const TextLayout spaced = run("a\nb", {.font_size = 20, .line_spacing = 2});
    // Line spacing multiplies the distance between lines and not the height of the first one,
    // hence one + 2 * pitch.
    EXPECT_NEAR(spaced.result.height, one + 2 * pitch, 0.01);
}

TEST_F(LayoutTest, AlignsInTheBox) {
    const LayoutParams base{.width = 300, .height = 120, .font_size = 24};
    // Laid out with the default alignment. The first case below, left and top, has to land on the
    // same place.
    const TextLayout reference = run("Zen", base);
    const float w = reference.result.width;
    const float h = reference.result.height;
    const struct {
        HAlign h_align;
        VAlign v_align;
        float x;
        float y;
    } cases[] = {
        {HAlign::left, VAlign::top, 0, 0},
        {HAlign::center, VAlign::middle, (300 - w) / 2, (120 - h) / 2},
        {HAlign::right, VAlign::bottom, 300 - w, 120 - h},
        {HAlign::center, VAlign::top, (300 - w) / 2, 0},
    };
    for (const auto& c : cases) {
        LayoutParams p = base;
        p.h_align = c.h_align;
        p.v_align = c.v_align;
        const TextLayout out = run("Zen", p);
        EXPECT_FLOAT_EQ(out.result.x, c.x);
        EXPECT_FLOAT_EQ(out.result.y, c.y);
        ASSERT_EQ(out.quads.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            // The block position must match exactly, but the quads get a pixel of slack. With w =
            // 45, for example, the centred block starts at 127.5, between two pixels.
            EXPECT_NEAR(out.quads[i].x0 - reference.quads[i].x0, c.x, 1);
            EXPECT_NEAR(out.quads[i].y0 - reference.quads[i].y0, c.y, 1);
        }
    }
}

TEST_F(LayoutTest, ScalesWithTheFontSize) {
    const TextLayout small = run("Zendrift", {.font_size = 20});
    const TextLayout large = run("Zendrift", {.font_size = 40});
    EXPECT_NEAR(large.result.width, 2 * small.result.width, 0.01);
    EXPECT_NEAR(large.result.height, 2 * small.result.height, 0.01);
    EXPECT_NEAR(large.quads.back().x1, 2 * small.quads.back().x1, 2);
}

TEST_F(LayoutTest, KernsLatinPairs) {
    // The pair must be more than a whole pixel narrower than its letters apart, so a rounding
    // difference cannot pass for kerning.
    EXPECT_LT(natural_width("AV", 40), natural_width("A", 40) + natural_width("V", 40) - 1);
}

TEST_F(LayoutTest, BestFitPicksTheLargestSizeThatFits) {
    const std::string text = "Tap to start the race and beat the clock";
    const struct {
        float width;
        float height;
    } boxes[] = {{200, 60}, {400, 40}, {120, 200}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.width);
        LayoutParams p{.width = box.width,
                       .height = box.height,
                       .best_fit = true,
                       .min_size = 8,
                       .max_size = 60};
        const LayoutResult fitted = run(text, p).result;
        EXPECT_TRUE(fitted.fits);
        EXPECT_LE(fitted.height, box.height);
        // Proves that the size found is the largest: if 23 was picked, 24 must overflow. This
        // needs boxes small enough to stop the search before max_size, since at the limit one size
        // more could still fit.
        p.best_fit = false;
        p.font_size = fitted.font_size + 1;
        EXPECT_FALSE(run(text, p).result.fits);
    }
}

TEST_F(LayoutTest, BestFitStaysWithinItsLimits) {
    // The large box has room for far more than 30, so max_size decides. The tiny one cannot hold
    // even size 8, so min_size is used and the overflow is reported.
    const LayoutParams roomy{
        .width = 500, .height = 500, .best_fit = true, .min_size = 8, .max_size = 30};
    EXPECT_EQ(run("Go", roomy).result.font_size, 30);
    const LayoutParams tiny{
        .width = 5, .height = 5, .best_fit = true, .min_size = 8, .max_size = 30};
    const LayoutResult squeezed = run("Go", tiny).result;
    EXPECT_EQ(squeezed.font_size, 8);
    EXPECT_FALSE(squeezed.fits);
}

TEST_F(LayoutTest, RightToLeftTextAlignsRight) {
    const std::string visual = shape_for_display(kMarhaba);
    // Neither direction nor alignment is set, so the direction has to come from the letters, and
    // the block goes to the right edge.
    const LayoutResult natural = run(visual, {.width = 300, .font_size = 24}).result;
    EXPECT_FLOAT_EQ(natural.x, 300 - natural.width);

    const struct {
        TextDirection direction;
        HAlign align;
        float x;
    } cases[] = {
        {TextDirection::left_to_right, HAlign::left, 0},
        {TextDirection::right_to_left, HAlign::center, (300 - natural.width) / 2},
        {TextDirection::right_to_left, HAlign::right, 300 - natural.width},
    };
    // An explicit right alignment is not mirrored for right-to-left text. A block 60 wide sits at
    // 120 when centred and at 240 when right aligned.
    for (const auto& c : cases) {
        LayoutParams p{.width = 300, .font_size = 24, .h_align = c.align};
        p.direction = c.direction;
        EXPECT_FLOAT_EQ(run(visual, p).result.x, c.x);
    }
    // Latin and arabic on one line look the same in visual order whichever way the paragraph
    // runs: taken as right to left unless the caller knows better.
    const std::string mixed = shape_for_display("Level " + kSalam);
    EXPECT_GT(run(mixed, {.width = 300}).result.x, 0);
    EXPECT_FLOAT_EQ(run(mixed, {.width = 300, .direction = TextDirection::left_to_right}).result.x,
                    0);
    // Digits have no direction of their own, so a line with only Latin letters beside them stays
    // on the left.
    EXPECT_FLOAT_EQ(run(shape_for_display("Level 5"), {.width = 300}).result.x, 0);
}

TEST_F(LayoutTest, RightToLeftParagraphsWrapFromTheRight) {
    // In visual order the last word comes first in the string. Filling lines from the left would
    // put it on the first line, but a reader starts from the right, so the first two words belong
    // there.
    const std::string visual = shape_for_display(kMarhaba + " " + kSalam + " " + kShukran);
    const std::string first_line = shape_for_display(kMarhaba + " " + kSalam);
    const TextLayout out =
        run(visual, {.width = natural_width(first_line, 24) + 1, .font_size = 24});
    EXPECT_EQ(lines(out.quads, 24),
              (std::vector<std::u32string>{without_spaces(first_line),
                                           without_spaces(shape_for_display(kShukran))}));
}

TEST_F(LayoutTest, QuadsSampleTheirRasterisedGlyphs) {
    const float size = 20;  // drawn from the 24 px bucket
    const TextLayout out = run(shape_for_display("Zendrift " + kMarhaba), {.font_size = size});
    // Eight Latin letters and five Arabic ones. The space has no quad, and this word has no
    // lam-alef pair that would merge two letters into one.
    ASSERT_EQ(out.quads.size(), 13u);
    // 20 / 24 is about 0.83, so a glyph 12 texels wide is drawn 10 pixels wide.
    const float ratio = size / atlas.bucket_size(size);
    for (const GlyphQuad& q : out.quads) {
        ASSERT_GE(q.u0, 0);
        ASSERT_LE(q.u1, 1);
        ASSERT_GE(q.v0, 0);
        ASSERT_LE(q.v1, 1);
        // The product can land just under a whole texel, so 0.5 is added before the cut to int.
        const int x0 = int(q.u0 * atlas.width() + 0.5f), x1 = int(q.u1 * atlas.width() + 0.5f);
        const int y0 = int(q.v0 * atlas.height() + 0.5f), y1 = int(q.v1 * atlas.height() + 0.5f);
        EXPECT_NEAR(q.x1 - q.x0, float(x1 - x0) * ratio, 0.01);
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += atlas.pixels()[y * atlas.width() + x];
        // A quad pointing at an empty part of the atlas would sum to zero.
        EXPECT_GT(sum, 0) << std::hex << unsigned(q.code_point);
    }
}

TEST_F(LayoutTest, SkipsControlsAndShowsBrokenBytes) {
    // Keeps the order in which layout() wrote the quads, with no sorting as in lines(), so that
    // order is checked too.
    const auto code_points = [](const TextLayout& out) {
        std::u32string cps;
        for (const GlyphQuad& q : out.quads) cps += q.code_point;
        return cps;
    };
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(code_points(run("a\xFF"
                              "b",
                              {})),
              (std::u32string{U'a', kReplacementChar, U'b'}));
    EXPECT_EQ(code_points(run("a\u200F\uFEFFb\r", {})), U"ab");
    const TextLayout empty = run("", {.width = 100, .height = 50});
    EXPECT_TRUE(empty.quads.empty());
    // Empty text has no lines at all, unlike a blank line between two others, which counts.
    EXPECT_EQ(empty.result.line_count, 0);
    EXPECT_EQ(empty.result.height, 0);
}

TEST_F(LayoutTest, ReusedOutputDoesNotAllocate) {
    const std::string text = shape_for_display("Race " + kMarhaba + "\n" + kSalam + " 3 laps");
    const LayoutParams p{.width = 120,
                         .height = 80,
                         .h_align = HAlign::center,
                         .v_align = VAlign::middle,
                         .best_fit = true,
                         .min_size = 8,
                         .max_size = 48};
    std::vector<GlyphQuad> quads;
    // The first call lets the vector grow and meets the glyphs for the first time. Only the second
    // is measured, so nothing else that allocates may go between the two counts.
    layout(atlas, text, p, quads);
    const long before = zd::test::allocation_count();
    const LayoutResult again = layout(atlas, text, p, quads);
    EXPECT_EQ(zd::test::allocation_count() - before, 0);
    EXPECT_FALSE(quads.empty());
    EXPECT_TRUE(again.fits);
}

}  // namespace
}  // namespace zd::text
