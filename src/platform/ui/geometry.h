#pragma once
// Rectangles of the UI. Two spaces meet here: canvas and world space are y up with the origin
// at the bottom-left corner of the screen (one unit a pixel for a root canvas, so an object's
// world position is its place on the screen); window pixels are y down from the top-left
// corner, as pointer input arrives and draw lists go out.

#include <algorithm>

#include "platform/core/math.h"

namespace zd::ui {

struct Rect2 {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    static Rect2 from_size(Vec2 position, Vec2 size) { return {position, position + size}; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    friend bool operator==(const Rect2&, const Rect2&) = default;
};

inline Rect2 intersect(const Rect2& a, const Rect2& b) {
    Rect2 r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);  // disjoint rectangles meet in an empty one
    return r;
}

// The smallest rectangle holding every point.
template <class Points>
Rect2 bounds_of(const Points& points) {
    Rect2 r{Vec2(points[0]), Vec2(points[0])};
    for (const auto& p : points) {
        r.min = glm::min(r.min, Vec2(p));
        r.max = glm::max(r.max, Vec2(p));
    }
    return r;
}

}  // namespace zd::ui
