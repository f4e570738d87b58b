#pragma once
// The UI's share of a frame as plain data: textured, tinted quads in window pixels that the
// renderer draws over the 3D views, in order.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picture.h"

namespace zd::text {
class FontAtlas;
}

namespace zd {

// What a quad samples. Pointers and names stay valid until the UI next changes: use them
// within the frame.
struct UiTexture {
    const Picture* picture = nullptr;         // pixels; a renderer keys its texture by picture->id
    std::string_view asset;                   // the asset name when no pixels were loaded for it
    const text::FontAtlas* glyphs = nullptr;  // single-channel coverage, tinted by the colour
    bool empty() const { return !picture && asset.empty() && !glyphs; }
};

// A radial fill the renderer applies inside the quad: only the part swept from `origin`
// (0 bottom, 1 right, 2 top, 3 left edge) around the quad's centre through `amount` of a
// full turn is drawn, clockwise on screen when `clockwise`. Straight fills are already cut.
struct RadialFill {
    float amount = 1;
    int origin = 0;
    bool clockwise = true;
    bool active() const { return amount < 1; }
};

struct UiDrawItem {
    // Window pixels from the top-left corner, y down: top-left, top-right, bottom-right,
    // bottom-left. Rotated and scaled objects give any four corners.
    std::array<Vec2, 4> corners{};
    Vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1 over the corners, (0, 0) the texture's top-left
    Color color;
    UiTexture texture;  // empty: plain colour
    RadialFill fill;
    std::optional<ui::Rect2> scissor;  // window pixels: only this part is drawn (masks)

    ui::Rect2 bounds() const { return ui::bounds_of(corners); }
};

inline Color tinted(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

namespace ui {

// Inherited down the tree while drawing: group alpha and the masks' clip.
struct DrawState {
    float alpha = 1;
    std::optional<Rect2> scissor;
};

// What a graphic draws into: rectangles in its own space (y up) become items in pixels.
class QuadWriter {
public:
    QuadWriter(std::vector<UiDrawItem>& out, const Mat4& world, const DrawState& state)
        : out_(out), world_(world), state_(state) {}
    UiDrawItem& add(const Rect2& local, Vec4 uv, Color color, UiTexture texture);

private:
    std::vector<UiDrawItem>& out_;
    const Mat4& world_;
    const DrawState& state_;
};

}  // namespace ui
}  // namespace zd
