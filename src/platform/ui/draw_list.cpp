/*
 * Collects the frame's UI quads by letting each visible graphic write itself into one list in walk
 * order. While doing so it notes which stretch of the list belongs to the selected object, so that
 * the focus frame can be added around it afterwards. The whole collection is repeated if the glyph
 * atlas changed on the way.
 */
#include "platform/ui/draw_list.h"

#include "platform/core/object.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_frame.h"
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"

namespace zd::ui {
namespace {

bool is_under(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

Object* shown_focus(const Engine& engine) {
    EventSystem* events = EventSystem::current(engine);
    return events && events->focus_shown() ? events->selected() : nullptr;
}

}  // namespace

void build_draw_list(Engine& engine, std::vector<UiDrawItem>& out) {
    // A text that grows a glyph atlas makes the coordinates of glyphs placed before it stale;
    // drawing again settles once every glyph of the frame is in the atlas.
    constexpr int kMaxPasses = 3;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        out.clear();
        const long generation = font_generation();
        Object* focus = shown_focus(engine);
        std::size_t focus_first = 0, focus_end = 0;
        for_each_graphic(engine, [&](Graphic& g, const WalkState& s) {
            if (!s.visible) return;
            const bool focused = focus && is_under(&g.object(), focus);
            // focus_end is still 0 until something focused has been drawn. The walk is depth
            // first, so the focused subtree fills one unbroken run, from focus_first up to but not
            // including focus_end.
            if (focused && focus_end == 0) focus_first = out.size();
            QuadWriter writer(out, g.object().world_matrix(), s.draw);
            g.draw(writer);
            if (focused) focus_end = out.size();
        });
        // The third pass is kept even if the atlas changed again, so a frame always gets a list.
        if (font_generation() != generation && pass + 1 < kMaxPasses) continue;
        if (focus) {
            std::array<Vec2, 4> corners = rect_transform_of(*focus).world_corners();
            for (Vec2& p : corners) p = world_to_pixel(p);
            draw_focus(out, focus_first, focus_end, bounds_of(corners), engine.time().realtime);
        }
        return;
    }
}

std::vector<UiDrawItem> build_draw_list(Engine& engine) {
    std::vector<UiDrawItem> out;
    build_draw_list(engine, out);
    return out;
}

}  // namespace zd::ui
