/*
 * Checks the font atlas, which draws glyphs into one shared image on request and remembers where
 * each one sits. The tests ask for a glyph by font index and size, then inspect the returned
 * rectangle, the pixels under it, and the dirty and generation state that reports changes. Each
 * test builds its own atlas, and small image limits force it to grow or fill up.
 */
#include "platform/text/font_atlas.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/base/log.h"
#include "text_fixture.h"

namespace zd::text {
namespace {

// Pixels are stored row by row with the atlas width as stride, so the rectangle must belong to the
// current layout. The sum also serves as a rough fingerprint of a glyph that has been moved.
long coverage(const FontAtlas& atlas, const AtlasGlyph& g) {
    long sum = 0;
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x) sum += atlas.pixels()[y * atlas.width() + x];
    return sum;
}

int glyph(char32_t cp) {
    return dejavu_sans()->glyph_index(cp);
}

TEST(FontAtlas, RasterisesGlyphsOnFirstUse) {
    FontAtlas atlas(dejavu_sans());
    EXPECT_FALSE(atlas.dirty());
    for (char32_t cp : {U'A', U'g', char32_t(0xFEE3)}) {
        const AtlasGlyph& g = atlas.glyph(glyph(cp), 32);
        EXPECT_GT(g.width, 0);
        EXPECT_GT(g.height, 0);
        // Asks for the equivalent of at least ten full pixels at 255, so a few faint ones are not
        // enough.
        EXPECT_GT(coverage(atlas, g), 255 * 10) << std::hex << unsigned(cp);
        EXPECT_LE(atlas.dirty_rows().top, g.y);
        EXPECT_GE(atlas.dirty_rows().bottom, g.y + g.height);
    }
    EXPECT_TRUE(atlas.dirty());
    EXPECT_EQ(atlas.pixels().size(), std::size_t(atlas.width()) * atlas.height());
}

TEST(FontAtlas, ReusesGlyphsAlreadyRasterised) {
    FontAtlas atlas(dejavu_sans());
    const AtlasGlyph first = atlas.glyph(glyph(U'R'), 30);
    // Resetting the flag lets the check below show that the second request drew nothing.
    atlas.clear_dirty();
    const AtlasGlyph& again = atlas.glyph(glyph(U'R'), 31);  // same bucket (32)
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    EXPECT_EQ(atlas.glyph_count(), 1u);
    EXPECT_FALSE(atlas.dirty());

    const AtlasGlyph& small = atlas.glyph(glyph(U'R'), 12);
    EXPECT_EQ(atlas.glyph_count(), 2u);
    EXPECT_LT(small.height, first.height);
    EXPECT_TRUE(atlas.dirty());
}

TEST(FontAtlas, PicksTheSmallestBucketNotBelowTheSize) {
    // The buckets are out of order, so taking the first one that is large enough would give 48 for
    // size 4 instead of 16. Sizes above the largest bucket, such as 200, use the largest.
    FontAtlas atlas(dejavu_sans(), {.size_buckets = {48, 16, 24}});
    const std::pair<float, float> cases[] = {{4, 16}, {16, 16}, {16.5f, 24}, {40, 48}, {200, 48}};
    for (auto [size, bucket] : cases) EXPECT_EQ(atlas.bucket_size(size), bucket) << size;
}

TEST(FontAtlas, BlankGlyphsTakeNoSpace) {
    FontAtlas atlas(dejavu_sans());
    const AtlasGlyph& space = atlas.glyph(glyph(U' '), 24);
    EXPECT_EQ(space.width * space.height, 0);
    EXPECT_FALSE(atlas.dirty());
}

TEST(FontAtlas, GrowsKeepingWhatItHolds) {
    FontAtlas atlas(dejavu_sans(),
                    {.width = 128, .height = 32, .max_height = 1024, .size_buckets = {32}});
    const AtlasGlyph first = atlas.glyph(glyph(U'A'), 32);
    const long first_coverage = coverage(atlas, first);
    const int generation = atlas.generation();
    for (char32_t cp = U'B'; cp <= U'Z'; ++cp) atlas.glyph(glyph(cp), 32);

    EXPECT_GT(atlas.height(), 32);
    // A new generation tells holders of old rectangles to ask again, as the next lines do for the
    // letter A.
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_EQ(atlas.pixels().size(), std::size_t(128) * atlas.height());
    EXPECT_EQ(coverage(atlas, atlas.glyph(glyph(U'A'), 32)), first_coverage);
    for (char32_t cp = U'B'; cp <= U'Z'; ++cp) {
        const AtlasGlyph& g = atlas.glyph(glyph(cp), 32);
        EXPECT_GT(coverage(atlas, g), 0);
        EXPECT_LE(g.x + g.width, atlas.width());
        EXPECT_LE(g.y + g.height, atlas.height());
    }
}

TEST(FontAtlas, FullAtlasDropsGlyphsWithOneWarning) {
    int warnings = 0;
    const int listener = add_log_listener([&](LogLevel level, std::string_view) {
        if (level == LogLevel::warning) ++warnings;
    });
    set_log_to_stderr(false);
    // At most 64 by 64 pixels for 26 letters leaves about 157 pixels each, too few for all of them
    // at this size.
    FontAtlas atlas(dejavu_sans(),
                    {.width = 64, .height = 32, .max_height = 64, .size_buckets = {32}});
    int dropped = 0;
    // Capital letters are not blank, so zero width here means that the glyph found no room.
    for (char32_t cp = U'A'; cp <= U'Z'; ++cp) dropped += atlas.glyph(glyph(cp), 32).width == 0;
    set_log_to_stderr(true);
    // The listener refers to the local counter and must be gone before the test returns.
    remove_log_listener(listener);

    EXPECT_GT(dropped, 0);
    EXPECT_LT(dropped, 26);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(atlas.height(), 64);
}

TEST(FontAtlas, ClearForgetsEverything) {
    FontAtlas atlas(dejavu_sans());
    atlas.glyph(glyph(U'Q'), 48);
    const int generation = atlas.generation();
    atlas.clear();
    EXPECT_EQ(atlas.glyph_count(), 0u);
    EXPECT_NE(atlas.generation(), generation);
    // Clearing wipes the pixels as well as the glyph records.
    EXPECT_EQ(std::accumulate(atlas.pixels().begin(), atlas.pixels().end(), 0L), 0);
    EXPECT_GT(coverage(atlas, atlas.glyph(glyph(U'Q'), 48)), 0);
}

}  // namespace
}  // namespace zd::text
