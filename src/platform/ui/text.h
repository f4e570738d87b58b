#pragma once
// A label. `text` is stored as written, in logical order; what is drawn (`shown()`) has Arabic
// letters joined into their presentation forms and every line in visual order. Text that
// already arrives in presentation forms was shaped upstream and is drawn as it stands, since
// shaping it again would turn it back to front.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/layout.h"
#include "platform/ui/graphic.h"

namespace zd {

enum class TextAnchor {
    upper_left,
    upper_center,
    upper_right,
    middle_left,
    middle_center,
    middle_right,
    lower_left,
    lower_center,
    lower_right
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::string_view, 9> names{
        "upper_left",   "upper_center", "upper_right",  "middle_left", "middle_center",
        "middle_right", "lower_left",   "lower_center", "lower_right"};
};

class Text : public Graphic {
    ZD_COMPONENT(Text, Graphic)
public:
    static void describe(Describe<Text>& d) {
        d.ZD_FIELD(text)
            .ZD_FIELD(font)
            .field("fontSize", &Text::font_size)
            .ZD_FIELD(alignment)
            .field("bestFit", &Text::best_fit)
            .field("minSize", &Text::min_size)
            .field("maxSize", &Text::max_size)
            .field("lineSpacing", &Text::line_spacing)
            .ZD_FIELD(wrap);
    }

    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    std::string font = "DejaVuSans";  // see font_library.h
    int font_size = 14;               // canvas units
    TextAnchor alignment = TextAnchor::upper_left;
    bool best_fit = false;  // the largest size from min_size to max_size that fits
    int min_size = 10;
    int max_size = 40;
    float line_spacing = 1;
    bool wrap = true;

    const std::string& shown() const;
    void draw(ui::QuadWriter& out) override;
    // How the text is laid out in a box of `box` canvas units drawn at `pixels_per_unit`. A text
    // too long for its box (a longer language) shrinks, down to half its size, before it
    // would spill out; a word is never broken.
    text::LayoutParams layout_params(Vec2 box, float pixels_per_unit) const;

private:
    struct LayoutKey {
        std::string shown;
        text::LayoutParams params;
        const text::FontAtlas* atlas = nullptr;
        int generation = -1;
        bool same(std::string_view other_shown, const text::LayoutParams& other_params,
                  const text::FontAtlas* other_atlas, int other_generation) const;
    };

    mutable std::string shaped_from_;
    mutable std::string shaped_;
    mutable bool shaped_valid_ = false;
    LayoutKey laid_out_;
    std::vector<text::GlyphQuad> quads_;
};

// Whether a text holds Arabic presentation forms, the mark of text shaped already.
bool is_shaped_arabic(std::string_view utf8);

}  // namespace zd
