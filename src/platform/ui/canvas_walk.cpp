#include "platform/ui/canvas_walk.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"

namespace zd::ui {
namespace {

using Visit = std::function<void(Graphic&, const WalkState&)>;

WalkState with_group(const Object& o, WalkState s) {
    auto* g = o.get_component<CanvasGroup>();
    if (!g || !g->active_and_enabled()) return s;
    if (g->ignore_parent_groups) {
        s.draw.alpha = g->alpha;
        s.blocks_raycasts = g->blocks_raycasts;
    } else {
        s.draw.alpha *= g->alpha;
        s.blocks_raycasts = s.blocks_raycasts && g->blocks_raycasts;
    }
    return s;
}

Rect2 pixel_bounds(RectTransform& rt) {
    std::array<Vec2, 4> corners = rt.world_corners();
    for (Vec2& p : corners) p = world_to_pixel(p);
    return bounds_of(corners);
}

void walk(Object& o, const WalkState& parent, const Visit& visit) {
    if (!o.active_in_hierarchy()) return;
    if (auto* c = o.get_component<Canvas>(); c && !c->enabled()) return;
    WalkState here = with_group(o, parent);
    auto* mask = o.get_component<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->active_and_enabled()) continue;
        WalkState s = here;
        s.visible = !mask || mask->show_mask_graphic;
        visit(*g, s);
    }
    if (mask) {
        const Rect2 clip = pixel_bounds(rect_transform_of(o));
        here.draw.scissor = here.draw.scissor ? intersect(*here.draw.scissor, clip) : clip;
    }
    // A graphic may reshape the tree while it is visited: walk a copy of the children.
    const std::vector<Object*> children = o.children();
    for (Object* child : children) walk(*child, here, visit);
}

}  // namespace

std::vector<Canvas*> root_canvases(Engine& engine) {
    std::vector<Canvas*> roots;
    for (Canvas* c : engine.find_objects_of_type<Canvas>())
        if (c->active_and_enabled() && c->is_root()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sorting_order < b->sorting_order;
    });
    for (Canvas* c : roots) c->layout();
    return roots;
}

void for_each_graphic(Engine& engine, const Visit& visit) {
    for (Canvas* c : root_canvases(engine)) walk(c->object(), WalkState{}, visit);
}

}  // namespace zd::ui
