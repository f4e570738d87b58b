/*
 * Holds one process-wide screen size and flips y against its height.
 */
#include "platform/ui/screen.h"

#include <algorithm>

namespace zd::ui {
namespace {
Vec2 g_screen{kDefaultScreenWidth, kDefaultScreenHeight};
}

void set_screen(int width, int height) {
    g_screen = Vec2(std::max(width, 1), std::max(height, 1));
}

Vec2 screen_size() {
    return g_screen;
}

Vec2 pixel_to_world(Vec2 pixel) {
    // On a screen 720 high, pixel y 100 is world y 620; the same flip leads back.
    return {pixel.x, g_screen.y - pixel.y};
}

Vec2 world_to_pixel(Vec2 world) {
    return {world.x, g_screen.y - world.y};
}

}  // namespace zd::ui
