/*
 * Places a text that is already in visual order in a box and emits one textured quad per visible
 * glyph. The text is first turned into items measured in font units, which do not depend on the
 * size, so one list serves every size tried. A Typesetter applies one size to that list, breaking
 * it into lines and measuring the block; the size search builds one per candidate. The chosen size
 * is measured once more for vertical alignment, then its lines are emitted. Texture coordinates
 * are scaled last, because fetching glyphs can make the atlas grow.
 */
#include "platform/text/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "platform/text/bidi.h"
#include "platform/text/line_breaker.h"
#include "platform/text/unicode.h"
#include "platform/text/utf8.h"

namespace zd::text {
namespace {

using Items = std::span<const LayoutItem>;

constexpr float kTabWidthInSpaces = 4;
constexpr float kSmallestSize = 1;
// Widths are sums of font units times a scale, so rounding can push an exact fit slightly over:
// 100.004 still fits a box of 100.
constexpr float kFitSlack = 0.01f;  // pixels

// The no-break space U+00A0 is not listed, so it becomes an ordinary glyph item instead of a
// space.
bool is_break_space(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) ||
           cp == 0x205F || cp == 0x3000;
}

// Dropping '\r' here makes "\r\n" a single line break. Skipped characters leave no item, so the
// letters on both sides of one still kern as neighbours.
bool is_skipped(char32_t cp) {
    return (cp < 0x20 && cp != '\t' && cp != '\n') || cp == 0x7F || is_invisible_format(cp);
}

// Arabic pairs are left unkerned: font kerning tables pair letters in reading order, and the
// joins between connected letters rely on the plain advances.
bool kerns(const LayoutItem& left, const LayoutItem& right) {
    // A line break has no glyph to look up. It cannot be the right item either, because
    // collect_items stores breaks before it reaches the kerning step.
    return left.kind != LayoutItem::Kind::line_break && !is_rtl_code_point(left.code_point) &&
           !is_rtl_code_point(right.code_point);
}

void collect_items(const Font& font, std::string_view text, std::vector<LayoutItem>& items) {
    items.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = next_code_point(text, pos);
        if (is_skipped(cp)) continue;
        LayoutItem item;
        item.code_point = cp;
        if (cp == '\n') {
            item.kind = LayoutItem::Kind::line_break;
            items.push_back(item);
            continue;
        }
        item.kind = is_break_space(cp) ? LayoutItem::Kind::space : LayoutItem::Kind::glyph;
        // A tab borrows the space glyph and takes four times its advance: with a space of 600
        // units it moves the pen by 2400.
        item.glyph = font.glyph_index(cp == '\t' ? U' ' : cp);
        item.advance = float(font.advance(item.glyph)) * (cp == '\t' ? kTabWidthInSpaces : 1);
        // The adjustment is stored on the left item of the pair, so it can be left out when a line
        // ends between the two.
        if (!items.empty() && kerns(items.back(), item))
            items.back().kern = float(font.kerning(items.back().glyph, item.glyph));
        items.push_back(item);
    }
}

template <class OnParagraph>
void for_each_paragraph(Items items, OnParagraph&& on_paragraph) {
    if (items.empty()) return;
    std::size_t start = 0;
    // Running one step past the end closes the last paragraph, which has no break after it. "a\n"
    // therefore gives "a" and an empty paragraph, and "a\n\nb" gives three.
    for (std::size_t i = 0; i <= items.size(); ++i) {
        if (i < items.size() && items[i].kind != LayoutItem::Kind::line_break) continue;
        on_paragraph(items.subspan(start, i - start));
        start = i + 1;
    }
}

bool is_rtl_paragraph(Items paragraph, TextDirection direction) {
    if (direction != TextDirection::automatic) return direction == TextDirection::right_to_left;
    // Visual order puts the start of a right-to-left text at the right end. For an Arabic word
    // followed on its right by "12!", the scan passes the three neutral characters and stops at
    // the word. A paragraph without letters counts as left-to-right.
    for (auto it = paragraph.rbegin(); it != paragraph.rend(); ++it) {
        const StrongDirection d = strong_direction(it->code_point);
        if (d != StrongDirection::none) return d == StrongDirection::right_to_left;
    }
    return false;
}

// The breaking and vertical metrics of one candidate size.
class Typesetter {
public:
    Typesetter(const Font& font, const LayoutParams& params, float size)
        : params_(params), scale_(font.scale_for_size(size)) {
        const FontMetrics& m = font.metrics();
        ascent_ = float(m.ascent) * scale_;
        // The descent is negative, so subtracting it adds the part below the baseline: 1900 and
        // -500 give 2400 units.
        text_height_ = float(m.ascent - m.descent) * scale_;
        line_advance_ = float(m.ascent - m.descent + m.line_gap) * scale_ * params.line_spacing;
    }

    float scale() const { return scale_; }
    float ascent() const { return ascent_; }
    float line_advance() const { return line_advance_; }
    float block_height(int lines) const {
        // Line spacing counts between lines, not after the last. With a line advance of 25 and a
        // text height of 24, three lines take 2 * 25 + 24 = 74 pixels.
        return lines == 0 ? 0 : float(lines - 1) * line_advance_ + text_height_;
    }

    // Calls on_line(paragraph, line) for every line of the text, top to bottom.
    template <class OnLine>
    void for_each_line(Items items, OnLine&& on_line) const {
        const bool wrap = params_.wrap && params_.width > 0;
        // The box width is converted to font units to match the item advances: 200 pixels at a
        // scale of 0.02 are 10000 units. Without wrapping, or with an unbounded width, there is no
        // limit.
        const float max_width =
            wrap ? params_.width / scale_ : std::numeric_limits<float>::infinity();
        for_each_paragraph(items, [&](Items paragraph) {
            const bool rtl = is_rtl_paragraph(paragraph, params_.direction);
            LineBreaker breaker(paragraph, max_width, wrap, rtl);
            LineSpan line;
            while (breaker.next(line)) on_line(paragraph, line, rtl);
        });
    }

    // Lines, widest line in pixels, and whether the text fits the box.
    LayoutResult measure(Items items) const {
        LayoutResult r;
        bool cut = false;
        for_each_line(items, [&](Items, const LineSpan& line, bool) {
            ++r.line_count;
            r.width = std::max(r.width, line.width * scale_);
            cut = cut || line.word_overflows;
        });
        r.height = block_height(r.line_count);
        // An overflowing word fails the fit on its own, whatever the measured block. A box side of
        // 0 is unbounded and passes its test. A text without lines measures 0 by 0 and fits.
        r.fits = !cut && (params_.width <= 0 || r.width <= params_.width + kFitSlack) &&
                 (params_.height <= 0 || r.height <= params_.height + kFitSlack);
        return r;
    }

private:
    // Held by reference, so the parameters must outlive the Typesetter.
    const LayoutParams& params_;
    float scale_;
    float ascent_ = 0;
    float text_height_ = 0;
    float line_advance_ = 0;
};

// The largest whole size in [low, high] at which the text fits; low when none does.
float fitting_size(const Font& font, Items items, const LayoutParams& params, float smallest,
                   float largest) {
    // Rounding inwards keeps candidates within the limits: 10.5 to 20.7 tries 11 to 20.
    int low = int(std::ceil(std::max(smallest, kSmallestSize)));
    int high = int(std::floor(largest));
    int best = low;
    // Binary search, which relies on a text that fits at one size also fitting at smaller ones.
    // From 10 to 40 it tries 25; if that fits, 33 is next, otherwise 17. Each try breaks the whole
    // text again, but these 31 sizes need at most five.
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        if (Typesetter(font, params, float(mid)).measure(items).fits) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return float(best);
}

// The share of the free space that goes before a line or the block: none, half or all of it.
float slack_share(HAlign a) {
    return a == HAlign::left ? 0 : a == HAlign::center ? 0.5f : 1;
}
float slack_share(VAlign a) {
    return a == VAlign::top ? 0 : a == VAlign::middle ? 0.5f : 1;
}

template <class Align>
float aligned_offset(Align align, float box, float extent) {
    // Text larger than its box gives a negative offset: 140 in a box of 100 starts at -20 when
    // centred and -40 when right-aligned. With an unbounded side, box 0, the text is aligned
    // around the origin itself.
    return (box - extent) * slack_share(align);
}

// Appends the quads of one line; uv stays in atlas pixels until the whole text is placed.
void emit_line(const FontAtlas& atlas, Items line, float pen, float baseline, float size,
               float scale, std::vector<GlyphQuad>& quads) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const LayoutItem& item = line[i];
        if (item.kind == LayoutItem::Kind::glyph) {
            const AtlasGlyph& g = atlas.glyph(item.glyph, size);
            // Blank glyphs, and those that found no room in the atlas, add no quad but still move
            // the pen below.
            if (g.width > 0) {
                // The bitmap comes from a size bucket, so it is scaled to the size asked for: at
                // size 20 from the 24 bucket, 12 bitmap pixels cover 10 on screen.
                const float ratio = size / g.size;
                // Rounding applies to the quad's corner and not to the pen, so the errors do not
                // add up along the line.
                const float x0 = std::round(pen + g.x_offset * ratio);
                const float y0 = std::round(baseline + g.y_offset * ratio);
                quads.push_back({x0, y0, x0 + float(g.width) * ratio, y0 + float(g.height) * ratio,
                                 float(g.x), float(g.y), float(g.x + g.width),
                                 float(g.y + g.height), item.code_point});
            }
        }
        // The last item's kerning belongs to a pair whose right half is not on this line, so it is
        // left out.
        pen += (item.advance + (i + 1 < line.size() ? item.kern : 0)) * scale;
    }
}

// Must run after the last glyph is fetched. If the atlas doubles from 512 to 1024 rows while the
// text is placed, row 256 moves from v 0.5 to 0.25, and quads divided earlier would point at the
// wrong rows.
void normalise_uv(const FontAtlas& atlas, std::vector<GlyphQuad>& quads) {
    const float du = 1.0f / float(atlas.width());
    const float dv = 1.0f / float(atlas.height());
    for (GlyphQuad& q : quads) {
        q.u0 *= du;
        q.u1 *= du;
        q.v0 *= dv;
        q.v1 *= dv;
    }
}

}  // namespace

LayoutResult layout(const FontAtlas& atlas, std::string_view visual_utf8,
                    const LayoutParams& params, std::vector<GlyphQuad>& quads) {
    // Kept per thread so that laying out a label every frame does not allocate.
    thread_local std::vector<LayoutItem> items;
    quads.clear();
    const Font& font = atlas.font();
    collect_items(font, visual_utf8, items);
    float size = params.best_fit ? fitting_size(font, items, params, params.min_size, params.max_size)
                                 : std::max(params.font_size, kSmallestSize);
    // The search runs when the text does not fit at its own size, with that size as the upper
    // limit. A font size of 20.5 that fits is kept, while one that does not continues from 20.
    if (!params.best_fit && params.shrink_min_size > 0 && params.shrink_min_size < size &&
        !Typesetter(font, params, size).measure(items).fits)
        size = fitting_size(font, items, params, params.shrink_min_size, size);
    const Typesetter setter(font, params, size);
    // Vertical alignment needs the height of the whole block before the first line can be placed,
    // hence a measuring pass ahead of the emitting one.
    LayoutResult result = setter.measure(items);
    result.font_size = size;
    result.y = aligned_offset(params.v_align, params.height, result.height);
    result.x = std::numeric_limits<float>::infinity();
    int line_index = 0;
    setter.for_each_line(items, [&](Items paragraph, const LineSpan& line, bool rtl) {
        const HAlign align = rtl && params.h_align == HAlign::left ? HAlign::right : params.h_align;
        const float x = aligned_offset(align, params.width, line.width * setter.scale());
        const float baseline =
            result.y + setter.ascent() + float(line_index++) * setter.line_advance();
        // Line positions count from the start of the paragraph, not of the whole text.
        emit_line(atlas, paragraph.subspan(line.begin, line.end - line.begin), x, baseline, size,
                  setter.scale(), quads);
        result.x = std::min(result.x, x);
    });
    // With no lines, x would still be infinite. The empty block gets the place its alignment gives
    // it: 50 when centred in a box of 100.
    if (result.line_count == 0) result.x = aligned_offset(params.h_align, params.width, 0);
    normalise_uv(atlas, quads);
    return result;
}

// Builds a new quad vector on each call; code that lays out every frame can keep its own and use
// the overload above.
TextLayout layout(const FontAtlas& atlas, std::string_view visual_utf8,
                  const LayoutParams& params) {
    TextLayout out;
    out.result = layout(atlas, visual_utf8, params, out.quads);
    return out;
}

}  // namespace zd::text
