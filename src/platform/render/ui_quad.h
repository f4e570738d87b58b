#pragma once
// The 2D overlay the UI canvas hands to the renderer after the 3D views: textured, tinted
// quads in pixels with (0, 0) at the top-left corner of the frame.

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>

#include "platform/render/texture.h"

namespace zd::gfx {

// Pixels with (0, 0) at the top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct UiQuad {
    // Top-left, top-right, bottom-right, bottom-left: any four corners, so rotated and
    // partly filled images need nothing more.
    std::array<glm::vec2, 4> corners{};
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u_min, v_min, u_max, v_max; v = 0 at the bottom
    glm::vec4 color{1.0f};
    TextureId texture;              // empty: plain colour; Alpha8 textures tint with color
    std::optional<PixelRect> clip;  // only this part of the frame is drawn (scroll views)

    static UiQuad rect(glm::vec2 position, glm::vec2 size, glm::vec4 color = glm::vec4(1.0f),
                       TextureId texture = {});
};

// The uv rectangle of a region given in pixels from a texture's top-left (atlas glyphs).
glm::vec4 atlas_uv(const PixelRect& region, glm::ivec2 texture_size);

}  // namespace zd::gfx
