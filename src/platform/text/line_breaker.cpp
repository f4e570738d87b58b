#include "platform/text/line_breaker.h"

namespace zd::text {
namespace {

// Rounding slack in font units, so a box sized exactly to a line still holds it.
constexpr float kWidthSlack = 0.5f;

}  // namespace

LineBreaker::LineBreaker(std::span<const LayoutItem> paragraph, float max_width, bool wrap,
                         bool rtl)
    : items_(paragraph), max_width_(max_width + kWidthSlack), wrap_(wrap), rtl_(rtl) {}

bool LineBreaker::next(LineSpan& line) {
    const std::size_t n = items_.size();
    if (pos_ >= n && started_) return false;
    started_ = true;
    const std::size_t start = pos_;
    float width = 0;
    bool have_word_end = false;
    bool have_break = false;
    bool overflows = false;
    std::size_t word_end = 0;
    std::size_t next_word = 0;
    float width_at_word_end = 0;
    for (std::size_t k = start; k < n; ++k) {
        const float w = at(k).advance + (k > start ? kern_before(k) : 0);
        if (is_space(k)) {
            if (k > start && !is_space(k - 1)) {
                word_end = k;
                width_at_word_end = width;
                have_word_end = true;
            }
            width += w;  // spaces hang past the edge instead of wrapping
            continue;
        }
        if (k > start && is_space(k - 1) && have_word_end) {
            next_word = k;
            have_break = true;
        }
        if (wrap_ && k > start && width + w > max_width_) {
            if (have_break) {
                pos_ = next_word;
                line = to_visual(start, word_end, width_at_word_end, overflows);
                return true;
            }
            overflows = true;  // the first word alone is too wide: it stays whole
        }
        width += w;
    }
    pos_ = n;
    line = to_visual(start, n, width, overflows);
    return true;
}

const LayoutItem& LineBreaker::at(std::size_t k) const {
    return rtl_ ? items_[items_.size() - 1 - k] : items_[k];
}

// The kerning between reading positions k-1 and k lives on whichever is on the left.
float LineBreaker::kern_before(std::size_t k) const {
    return rtl_ ? at(k).kern : at(k - 1).kern;
}

bool LineBreaker::is_space(std::size_t k) const {
    return at(k).kind == LayoutItem::Kind::space;
}

LineSpan LineBreaker::to_visual(std::size_t begin, std::size_t end, float width,
                                bool overflows) const {
    if (!rtl_) return {begin, end, width, overflows};
    const std::size_t n = items_.size();
    return {n - end, n - begin, width, overflows};
}

}  // namespace zd::text
