/*
 * Draws one textured quad over the object's rectangle.
 */
#include "platform/ui/raw_image.h"

namespace zd {

void RawImage::draw(ui::QuadWriter& out) {
    // Turns the y-up rectangle into top-first coordinates: (0, 0, 1, 0.5), the bottom half,
    // becomes v from 0.5 to 1.
    const Vec4 uv(uv_rect.x, 1.0f - (uv_rect.y + uv_rect.w), uv_rect.x + uv_rect.z,
                  1.0f - uv_rect.y);
    UiTexture tex{texture.get(), texture.get() ? std::string_view() : texture.name};
    out.add(rect_transform().rect(), uv, draw_color(), tex);
}

}  // namespace zd
