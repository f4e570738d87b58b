/*
 * Visits the graphics of all active root canvases in drawing order. Roots are collected, sorted
 * and laid out first, then each tree is walked depth first, an object's own graphics before its
 * children. Alpha, raycast blocking and the clip rectangle travel down by value, so one branch
 * never affects its siblings.
 */
#include "platform/ui/canvas_walk.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/small_sort.h"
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
    // Ignoring parents replaces the inherited values instead of combining them: alpha 0.4 under
    // 0.5 stays 0.4 rather than 0.2. The scissor is still inherited.
    if (g->ignore_parent_groups) {
        s.draw.alpha = g->alpha;
        s.blocks_raycasts = g->blocks_raycasts;
    } else {
        s.draw.alpha *= g->alpha;
        s.blocks_raycasts = s.blocks_raycasts && g->blocks_raycasts;
    }
    return s;
}

// A rotated rectangle yields the upright box around it, so a rotated mask clips to that larger
// area.
Rect2 pixel_bounds(RectTransform& rt) {
    std::array<Vec2, 4> corners = rt.world_corners();
    for (Vec2& p : corners) p = world_to_pixel(p);
    return bounds_of(corners);
}

// What a walk reuses from one frame to the next, so drawing and hit tests allocate nothing
// once warmed up. A visit may start another walk: that one brings its own.
struct WalkBuffers {
    std::vector<Canvas*> roots;
    std::vector<Object*> children;  // the snapshots of every level being walked, one after another
    bool busy = false;
};

void walk(Object& o, const WalkState& parent, const Visit& visit, std::vector<Object*>& children) {
    if (!o.active_in_hierarchy()) return;
    // A disabled canvas hides its whole subtree, nested ones included.
    if (auto* c = o.get_component<Canvas>(); c && !c->enabled()) return;
    WalkState here = with_group(o, parent);
    auto* mask = o.get_component<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (const auto& c : o.components()) {
        auto* g = component_cast<Graphic>(c.get());
        if (!g || !g->active_and_enabled()) continue;
        WalkState s = here;
        // A hidden mask graphic is still visited, with visible set to false.
        s.visible = !mask || mask->show_mask_graphic;
        visit(*g, s);
    }
    // Applied after the object's own graphics, so a mask clips its children but not itself. Nested
    // masks intersect.
    if (mask) {
        const Rect2 clip = pixel_bounds(rect_transform_of(o));
        here.draw.scissor = here.draw.scissor ? intersect(*here.draw.scissor, clip) : clip;
    }
    // A graphic may reshape the tree while it is visited: walk a snapshot of the children.
    const std::size_t first = children.size();
    children.insert(children.end(), o.children().begin(), o.children().end());
    const std::size_t last = children.size();
    // Indexed because the recursive call appends to the same vector and may reallocate it.
    for (std::size_t i = first; i < last; ++i) walk(*children[i], here, visit, children);
    children.resize(first);
}

void lay_out_roots(Engine& engine, std::vector<Canvas*>& roots) {
    engine.find_objects_of_type(roots);
    std::erase_if(roots, [](const Canvas* c) { return !c->active_and_enabled() || !c->is_root(); });
    // The stable sort keeps canvases of equal order in the order they were found.
    stable_sort_small(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sorting_order < b->sorting_order;
    });
    for (Canvas* c : roots) c->layout();
}

}  // namespace

std::vector<Canvas*> root_canvases(Engine& engine) {
    std::vector<Canvas*> roots;
    lay_out_roots(engine, roots);
    return roots;
}

void for_each_graphic(Engine& engine, const Visit& visit) {
    thread_local WalkBuffers reused;
    WalkBuffers fresh;
    // A nested walk on the shared buffers would overwrite the roots still being iterated.
    WalkBuffers& buffers = reused.busy ? fresh : reused;
    buffers.busy = true;
    // Clears the flag even if a visit throws.
    struct Release {
        WalkBuffers& buffers;
        ~Release() { buffers.busy = false; }
    } release{buffers};
    lay_out_roots(engine, buffers.roots);
    for (std::size_t i = 0; i < buffers.roots.size(); ++i)
        walk(buffers.roots[i]->object(), WalkState{}, visit, buffers.children);
}

}  // namespace zd::ui
