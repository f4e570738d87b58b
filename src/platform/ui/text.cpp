/*
 * Turns a label's stored string into glyph quads. shown() caches the display form, layout_params()
 * converts the settings from canvas units to pixels, and draw() lays the text out only when its
 * key no longer matches, then scales the quads back into the rectangle's own space.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/text/bidi.h"
#include "platform/text/font_atlas.h"
#include "platform/text/utf8.h"
#include "platform/ui/font_library.h"

namespace zd {

bool is_shaped_arabic(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = text::next_code_point(utf8, pos);
        // The two blocks of Arabic presentation forms. The second range stops before U+FEFF, so a
        // byte order mark does not pass for shaped text.
        if ((cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFC)) return true;
    }
    return false;
}

const std::string& Text::shown() const {
    // The text is a public field that can change without notice, so the cache compares it with the
    // string it was made from.
    if (!shaped_valid_ || shaped_from_ != text) {
        shaped_from_ = text;
        shaped_ = is_shaped_arabic(text) ? text : text::shape_for_display(text);
        shaped_valid_ = true;
    }
    return shaped_;
}

bool Text::LayoutKey::same(std::string_view other_shown, const text::LayoutParams& b,
                           const text::FontAtlas* other_atlas, int other_generation) const {
    const text::LayoutParams& a = params;
    return atlas == other_atlas && generation == other_generation && shown == other_shown &&
           a.width == b.width && a.height == b.height && a.font_size == b.font_size &&
           a.h_align == b.h_align && a.v_align == b.v_align && a.wrap == b.wrap &&
           a.line_spacing == b.line_spacing && a.best_fit == b.best_fit &&
           a.min_size == b.min_size && a.max_size == b.max_size &&
           a.shrink_min_size == b.shrink_min_size;
}

// Laid out in pixels, so glyphs are rasterised at the size they appear on the screen.
text::LayoutParams Text::layout_params(Vec2 box, float pixels_per_unit) const {
    const int anchor = static_cast<int>(alignment);
    text::LayoutParams p;
    p.width = box.x * pixels_per_unit;
    p.height = box.y * pixels_per_unit;
    p.font_size = float(font_size) * pixels_per_unit;
    // Relies on the order of TextAnchor, three columns to a row: middle_right is 5, giving column
    // 2 and row 1.
    p.h_align = static_cast<text::HAlign>(anchor % 3);
    p.v_align = static_cast<text::VAlign>(anchor / 3);
    p.wrap = wrap;
    p.line_spacing = line_spacing;
    p.best_fit = best_fit;
    p.min_size = float(min_size) * pixels_per_unit;
    p.max_size = float(max_size) * pixels_per_unit;
    constexpr float kShrinkShare = 0.5f, kShrinkFloor = 10;  // canvas units
    // Size 40 may shrink to 20 and size 14 to 10, while size 8 stays at 8, since the limit never
    // exceeds the font size itself.
    p.shrink_min_size =
        std::min(float(font_size), std::max(kShrinkFloor, float(font_size) * kShrinkShare)) *
        pixels_per_unit;
    return p;
}

void Text::draw(ui::QuadWriter& out) {
    const text::FontAtlas* atlas = ui::font_atlas(font);
    if (!atlas || shown().empty()) return;
    const float k = std::abs(object().lossy_scale().x);
    // The glyph positions below are divided by this scale, so a label shrunk to almost nothing is
    // skipped.
    if (k < 1e-4f) return;
    const ui::Rect2 r = rect_transform().rect();
    // The generation is part of the key because stored texture coordinates belong to one state of
    // the atlas; growth caused by another label also forces a new layout.
    if (!laid_out_.same(shown(), layout_params(r.size(), k), atlas, atlas->generation())) {
        // The text is copied only when it is laid out again, not on every frame it is drawn.
        LayoutKey key{shown(), layout_params(r.size(), k), atlas, atlas->generation()};
        text::layout(*atlas, key.shown, key.params, quads_);
        // With the number read before the layout, the key would miss on the next frame and the
        // text would be laid out again needlessly.
        key.generation = atlas->generation();  // laying out may have grown the atlas
        laid_out_ = std::move(key);
    }
    const Color c = draw_color();
    for (const text::GlyphQuad& q : quads_) {
        // Box pixels run down from the top-left corner; the own space runs up from the pivot.
        const ui::Rect2 glyph{{r.min.x + q.x0 / k, r.max.y - q.y1 / k},
                              {r.min.x + q.x1 / k, r.max.y - q.y0 / k}};
        out.add(glyph, {q.u0, q.v0, q.u1, q.v1}, c, UiTexture{nullptr, {}, atlas});
    }
}

}  // namespace zd
