#include "platform/ui/draw_list.h"

#include "platform/core/object.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"

namespace zd::ui {

void build_draw_list(Engine& engine, std::vector<UiDrawItem>& out) {
    // A text that grows a glyph atlas makes the coordinates of glyphs placed before it stale;
    // drawing again settles once every glyph of the frame is in the atlas.
    constexpr int kMaxPasses = 3;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        out.clear();
        const long generation = font_generation();
        for_each_graphic(engine, [&](Graphic& g, const WalkState& s) {
            if (!s.visible) return;
            QuadWriter writer(out, g.object().world_matrix(), s.draw);
            g.draw(writer);
        });
        if (font_generation() == generation) return;
    }
}

std::vector<UiDrawItem> build_draw_list(Engine& engine) {
    std::vector<UiDrawItem> out;
    build_draw_list(engine, out);
    return out;
}

}  // namespace zd::ui
