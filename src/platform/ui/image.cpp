#include "platform/ui/image.h"

#include <algorithm>

namespace zd {
namespace {

// The part of `r` and its uv rectangle (top-left origin) left by a straight fill.
void cut_straight(FillMethod method, int origin, float amount, ui::Rect2& r, Vec4& uv) {
    if (method == FillMethod::horizontal) {
        const float w = r.size().x * amount, du = (uv[2] - uv[0]) * amount;
        if (origin == 1) {
            r.min.x = r.max.x - w;
            uv[0] = uv[2] - du;
        } else {
            r.max.x = r.min.x + w;
            uv[2] = uv[0] + du;
        }
    } else {
        // v runs down the picture while y runs up the screen.
        const float h = r.size().y * amount, dv = (uv[3] - uv[1]) * amount;
        if (origin == 1) {
            r.min.y = r.max.y - h;
            uv[3] = uv[1] + dv;
        } else {
            r.max.y = r.min.y + h;
            uv[1] = uv[3] - dv;
        }
    }
}

// Shrinks the rectangle to the picture's proportions, keeping the pivot where it is.
ui::Rect2 fit_aspect(const ui::Rect2& r, const Picture& picture, Vec2 pivot) {
    const Vec2 size = r.size();
    if (size.x <= 0 || size.y <= 0 || picture.width <= 0 || picture.height <= 0) return r;
    const float aspect = float(picture.width) / float(picture.height);
    Vec2 fitted = size;
    if (size.x / size.y > aspect)
        fitted.x = size.y * aspect;
    else
        fitted.y = size.x / aspect;
    const Vec2 anchor = r.min + size * pivot;
    return {anchor - fitted * pivot, anchor + fitted * (Vec2(1.0f) - pivot)};
}

}  // namespace

void Image::draw_sliced(ui::QuadWriter& out, const ui::Rect2& r, const UiTexture& texture) {
    const Vec2 size = r.size();
    const float fraction = std::clamp(border_fraction, 0.0f, 0.5f);
    const float border = std::max(std::min({border_size, size.x / 2, size.y / 2}), 0.0f);
    // Columns left to right and rows bottom to top, in the rectangle and in the sprite (v runs
    // down the picture).
    const std::array<float, 4> xs{r.min.x, r.min.x + border, r.max.x - border, r.max.x};
    const std::array<float, 4> ys{r.min.y, r.min.y + border, r.max.y - border, r.max.y};
    const std::array<float, 4> us{0, fraction, 1 - fraction, 1};
    const std::array<float, 4> vs{1, 1 - fraction, fraction, 0};
    const Color color = draw_color();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            out.add({{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}},
                    {us[col], vs[row + 1], us[col + 1], vs[row]}, color, texture);
        }
}

void Image::draw(ui::QuadWriter& out) {
    const bool filled = image_type == ImageType::filled;
    if (filled && fill_amount <= 0) return;
    RectTransform& rt = rect_transform();
    ui::Rect2 r = rt.rect();
    if (preserve_aspect && sprite) r = fit_aspect(r, *sprite.get(), rt.pivot);
    UiTexture texture{sprite.get(), sprite.get() ? std::string_view() : sprite.name};
    if (image_type == ImageType::sliced && !texture.empty()) return draw_sliced(out, r, texture);
    Vec4 uv(0, 0, 1, 1);
    if (filled && fill_method != FillMethod::radial360)
        cut_straight(fill_method, fill_origin, fill_amount, r, uv);
    UiDrawItem& item = out.add(r, uv, draw_color(), texture);
    if (filled && fill_method == FillMethod::radial360)
        item.fill = {fill_amount, fill_origin, fill_clockwise};
}

}  // namespace zd
