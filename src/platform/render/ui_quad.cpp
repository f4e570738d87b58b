/*
 * Builds overlay quads and the uv rectangles that pick a region out of a texture.
 */
#include "platform/render/ui_quad.h"

namespace zd::gfx {

UiQuad UiQuad::rect(glm::vec2 position, glm::vec2 size, glm::vec4 color, TextureId texture) {
    UiQuad quad;
    quad.corners = {position, position + glm::vec2(size.x, 0.0f), position + size,
                    position + glm::vec2(0.0f, size.y)};
    quad.color = color;
    quad.texture = texture;
    return quad;
}

glm::vec4 atlas_uv(const PixelRect& region, glm::ivec2 texture_size) {
    const glm::vec2 size(texture_size);
    // v is flipped because pixel rows count down from the top: the top 16 rows of a 64-pixel-high
    // texture give v from 0.75 to 1.
    return {region.x / size.x, 1.0f - (region.y + region.height) / size.y,
            (region.x + region.width) / size.x, 1.0f - region.y / size.y};
}

}  // namespace zd::gfx
