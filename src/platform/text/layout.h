#pragma once
// Lays out display text (already shaped and in visual order, see bidi.h) in a rectangle:
// wrapping at spaces (never inside a word), alignment, line spacing, best fit and shrinking to
// fit, giving one textured quad per visible glyph.

#include <string_view>
#include <vector>

#include "platform/text/font_atlas.h"

namespace zd::text {

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };
enum class TextDirection { automatic, left_to_right, right_to_left };

struct LayoutParams {
    float width = 0;  // box size in pixels; 0 means unbounded
    float height = 0;
    float font_size = 16;  // em size in pixels
    HAlign h_align = HAlign::left;
    VAlign v_align = VAlign::top;
    bool wrap = true;        // false: lines run past the box edge
    float line_spacing = 1;  // multiple of the font's line height
    // Best fit: the largest whole size in [min_size, max_size] at which the text fits the box
    // with no word wider than its line; min_size when none does.
    bool best_fit = false;
    float min_size = 10;
    float max_size = 40;
    // Shrink to fit (without best fit): a text that does not fit at font_size takes the largest
    // whole size down to this one that does; 0 keeps font_size whatever happens.
    float shrink_min_size = 0;
    // Automatic: a line is right-to-left when the rightmost letter in it is. (In visual order a
    // latin line ending in an arabic word looks just like an arabic line ending in a latin one;
    // the game only mixes them in arabic texts, so that reading wins.) Right-to-left paragraphs
    // read from the right: they wrap from the right and left alignment becomes right alignment.
    TextDirection direction = TextDirection::automatic;
};

// Box coordinates in pixels: origin at the top-left corner, y down. uv in [0, 1] of the atlas.
struct GlyphQuad {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    float u0 = 0;
    float v0 = 0;
    float u1 = 0;
    float v1 = 0;
    char32_t code_point = 0;
};

struct LayoutResult {
    float font_size = 0;  // the size used, after best fit
    // The block of text the lines cover (widest line by all lines), in box coordinates.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int line_count = 0;
    bool fits = true;  // inside the box, no word wider than its line
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    LayoutResult result;
};

// Fills `quads` (cleared first). Reusing the same vector, a text whose glyphs are already in the
// atlas is laid out without allocating. Quads refer to the atlas as it is after the call: when
// its generation() changes, lay out again.
LayoutResult layout(const FontAtlas& atlas, std::string_view visual_utf8,
                    const LayoutParams& params, std::vector<GlyphQuad>& quads);
TextLayout layout(const FontAtlas& atlas, std::string_view visual_utf8, const LayoutParams& params);

}  // namespace zd::text
