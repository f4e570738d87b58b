#include "platform/render_scene/radial_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zd {
namespace {

// Points in the quad's own unit square: s from its left edge to its right, t from its top
// edge to its bottom.
using Unit = glm::vec2;

class Pieces {
public:
    Pieces(const gfx::UiQuad& whole, std::vector<gfx::UiQuad>& out) : whole_(whole), out_(out) {}

    void rect(Unit a, Unit b) {
        const Unit lo = glm::min(a, b), hi = glm::max(a, b);
        gfx::UiQuad& q = add();
        q.corners = {at(lo), at({hi.x, lo.y}), at(hi), at({lo.x, hi.y})};
        q.uv = {u(lo.x), v(hi.y), u(hi.x), v(lo.y)};
    }

    // A triangle with its right angle at `r`; `x` and `y` are the other two corners.
    void right_triangle(Unit r, Unit x, Unit y) {
        // One neighbour of the right angle lies along s from it, the other along t.
        const bool x_along_s = std::abs(x.y - r.y) < std::abs(y.y - r.y);
        const Unit along_s = x_along_s ? x : y, along_t = x_along_s ? y : x;
        gfx::UiQuad& q = add();
        // The quad's first triangle (corners 0, 1, 2) is this one; the second collapses.
        q.corners = {at(along_s), at(r), at(along_t), at(along_s)};
        q.uv = {u(along_s.x), v(along_t.y), u(r.x), v(r.y)};
    }

private:
    gfx::UiQuad& add() { return out_.emplace_back(whole_); }
    glm::vec2 at(Unit p) const {
        const auto& c = whole_.corners;
        return c[0] + p.x * (c[1] - c[0]) + p.y * (c[3] - c[0]);
    }
    float u(float s) const { return whole_.uv.x + s * (whole_.uv.z - whole_.uv.x); }
    float v(float t) const { return whole_.uv.w + t * (whole_.uv.y - whole_.uv.w); }

    const gfx::UiQuad& whole_;
    std::vector<gfx::UiQuad>& out_;
};

// From the centre toward the middle of edge `origin` (0 bottom, 1 right, 2 top, 3 left).
Unit edge_direction(int origin) {
    constexpr Unit directions[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    return directions[((origin % 4) + 4) % 4];
}

// A quarter turn on the screen (t runs down, so clockwise takes (x, y) to (-y, x)).
Unit quarter_turn(Unit d, bool clockwise) {
    return clockwise ? Unit(-d.y, d.x) : Unit(d.y, -d.x);
}

}  // namespace

void append_radial_fill(const gfx::UiQuad& whole, const RadialFill& fill,
                        std::vector<gfx::UiQuad>& out) {
    if (fill.amount <= 0) return;
    Pieces pieces(whole, out);
    const Unit centre(0.5f);
    const float turn = std::min(fill.amount, 1.0f) * 360.0f;
    Unit a = edge_direction(fill.origin);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Unit b = quarter_turn(a, fill.clockwise);
        const float angle = std::clamp(turn - 90.0f * quarter, 0.0f, 90.0f);
        // The quarter's own frame: p along a, q along b, both 0..1 from the centre.
        auto at = [&](float p, float q) { return centre + 0.5f * (p * a + q * b); };
        if (angle >= 90.0f) {
            pieces.rect(at(0, 0), at(1, 1));
        } else if (angle > 45.0f) {
            const float k = 1.0f / std::tan(angle * std::numbers::pi_v<float> / 180.0f);
            pieces.rect(at(k, 0), at(1, 1));
            pieces.right_triangle(at(k, 0), at(0, 0), at(k, 1));
        } else if (angle > 0.0f) {
            const float k = std::tan(angle * std::numbers::pi_v<float> / 180.0f);
            pieces.right_triangle(at(1, 0), at(0, 0), at(1, k));
        }
        a = b;
    }
}

}  // namespace zd
