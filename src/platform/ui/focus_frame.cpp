#include "platform/ui/focus_frame.h"

#include <cmath>
#include <numbers>

namespace zd::ui {
namespace {

constexpr float kPulse = 0.05f;         // the widget grows by up to this share
constexpr double kPulseSeconds = 1.2;   // one grow and shrink
constexpr float kGap = 3;               // pixels between the widget and the frame
constexpr float kBright = 3;            // pixels of the inner, bright ring
constexpr float kDark = 3;              // pixels of the outer, dark ring
const Color kBrightColor{1, 1, 1, 1};
const Color kDarkColor{0.02f, 0.02f, 0.05f, 0.9f};

void scale_about(std::array<Vec2, 4>& corners, Vec2 centre, float s) {
    for (Vec2& p : corners) p = centre + (p - centre) * s;
}

void add_rect(std::vector<UiDrawItem>& items, Rect2 r, Color color) {
    UiDrawItem item;
    item.corners = {r.min, Vec2(r.max.x, r.min.y), r.max, Vec2(r.min.x, r.max.y)};
    item.color = color;
    items.push_back(item);
}

// A ring of `width` pixels just outside `inner`.
void add_ring(std::vector<UiDrawItem>& items, Rect2 inner, float width, Color color) {
    const Rect2 outer{inner.min - Vec2(width), inner.max + Vec2(width)};
    add_rect(items, {outer.min, {outer.max.x, inner.min.y}}, color);
    add_rect(items, {{outer.min.x, inner.max.y}, outer.max}, color);
    add_rect(items, {{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}}, color);
    add_rect(items, {{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}, color);
}

}  // namespace

void draw_focus(std::vector<UiDrawItem>& items, std::size_t first, std::size_t end, Rect2 widget,
                double seconds) {
    const double phase = std::fmod(seconds, kPulseSeconds) / kPulseSeconds;
    const float s = 1 + kPulse * static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
    const Vec2 centre = widget.center();
    for (std::size_t i = first; i < end && i < items.size(); ++i) scale_about(items[i].corners, centre, s);
    const Vec2 half = widget.size() * 0.5f * s + Vec2(kGap);
    const Rect2 inner{centre - half, centre + half};
    add_ring(items, inner, kBright, kBrightColor);
    add_ring(items, {inner.min - Vec2(kBright), inner.max + Vec2(kBright)}, kDark, kDarkColor);
}

}  // namespace zd::ui
