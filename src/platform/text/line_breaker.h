#pragma once
// Internal to layout: the measured characters of a text and the greedy line breaking over them.

#include <cstddef>
#include <cstdint>
#include <span>

namespace zd::text {

struct LayoutItem {
    enum class Kind : std::uint8_t { glyph, space, line_break };
    char32_t code_point = 0;
    int glyph = 0;
    float advance = 0;  // font units
    float kern = 0;     // font units, against the next item in visual order
    Kind kind = Kind::glyph;
};

// A line as a range of its paragraph's items, in visual order.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;              // font units, spaces at a wrap point left out
    bool word_overflows = false;  // a word wider than the line, kept whole on a line of its own
};

// Greedy breaking of one paragraph at spaces, never inside a word. The items are in visual order; a right-to-left
// paragraph is read from its right end, so its first line takes the rightmost words.
class LineBreaker {
public:
    // max_width in font units; wrap off gives one line per paragraph.
    LineBreaker(std::span<const LayoutItem> paragraph, float max_width, bool wrap, bool rtl);
    // The next line, false once the paragraph is used up. An empty paragraph has one empty line.
    bool next(LineSpan& line);

private:
    const LayoutItem& at(std::size_t k) const;
    float kern_before(std::size_t k) const;
    bool is_space(std::size_t k) const;
    LineSpan to_visual(std::size_t begin, std::size_t end, float width, bool overflows) const;

    std::span<const LayoutItem> items_;
    float max_width_;
    bool wrap_;
    bool rtl_;
    std::size_t pos_ = 0;  // in reading order
    bool started_ = false;
};

}  // namespace zd::text
