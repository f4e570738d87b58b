/*
 * Decides which widgets the keys can focus and which one an arrow leads to. Each candidate gets a
 * probe point, and a single walk over the drawn graphics finds the topmost raycast target at each
 * point; the widget is reachable when that target lies under the probe's owner. The searches for
 * the first, the back and the next widget all start from this filtered list in drawing order.
 * Nothing is cached between calls, so each query walks the UI again and sees its present state.
 */
#include "platform/ui/navigation.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace zd::ui {
namespace {

// Bounds of the four world corners, so a rotated widget is treated as its enclosing upright box.
Rect2 world_rect(Object& o) {
    return bounds_of(rect_transform_of(o).world_corners());
}

// An object counts as under itself, so a widget whose own graphic is on top passes; a null object
// gives false.
bool is_under(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Where a widget is looked for: its own centre, or, inside a scroll list's content, the
// centre of the list's view (the widget may be scrolled out of sight).
struct Probe {
    Selectable* widget;
    // For a widget in a list this is the list, so another row showing at the view's centre still
    // counts as a hit.
    Object* owner;  // the top graphic at the point must lie under this object
    Vec2 pixel;
    Graphic* top = nullptr;
    // Stays -1 when the widget's own object draws nothing, which sorts it before those that do.
    long order = -1;  // drawing order of the widget's own graphics
};

ScrollRect* list_holding(Engine& engine, Selectable& s) {
    for (ScrollRect* list : engine.find_objects_of_type<ScrollRect>()) {
        RectTransform* content = list->content.get();
        if (list->active_and_enabled() && content && is_under(&s.object(), &content->object()))
            return list;
    }
    return nullptr;
}

Probe probe_for(Engine& engine, Selectable& s) {
    if (ScrollRect* list = list_holding(engine, s)) {
        Object& view = list->viewport ? list->viewport->object() : list->object();
        return {&s, &list->object(), world_to_pixel(world_rect(view).center())};
    }
    return {&s, &s.object(), world_to_pixel(world_rect(s.object()).center())};
}

// One walk over the UI for every probe: the topmost raycast target at each point.
void resolve(Engine& engine, std::vector<Probe>& probes) {
    // Maps to indices into probes, so the vector must not be reordered or shrunk until the walk is
    // over.
    std::unordered_map<const Object*, std::size_t> by_object;
    for (std::size_t i = 0; i < probes.size(); ++i) by_object[&probes[i].widget->object()] = i;
    long order = 0;
    for_each_graphic(engine, [&](Graphic& g, const WalkState& s) {
        // Counted before the raycast filter, so a graphic that ignores the pointer still gives its
        // widget a place in the order.
        ++order;
        if (auto it = by_object.find(&g.object()); it != by_object.end())
            probes[it->second].order = order;
        if (!g.raycast_target || !s.blocks_raycasts) return;
        for (Probe& p : probes) {
            if (s.draw.scissor && !s.draw.scissor->contains(p.pixel)) continue;
            // Later graphics are drawn on top, so overwriting leaves the topmost one.
            if (g.contains(pixel_to_world(p.pixel))) p.top = &g;
        }
    });
}

bool seen(const Probe& p) {
    return p.top && is_under(&p.top->object(), p.owner);
}

std::vector<Selectable*> candidates(Engine& engine) {
    std::vector<Selectable*> out;
    for (Selectable* s : engine.find_objects_of_type<Selectable>())
        if (s->active_and_enabled() && s->is_interactable()) out.push_back(s);
    return out;
}

// Spatial navigation as desktop toolkits do it: a candidate lies in the direction when it
// reaches further that way than the source; those in the source's beam (overlapping it
// across the direction) beat the others; then the weighted distance decides.
struct Axes {
    int major;   // 0 x, 1 y
    float sign;  // +1 towards larger coordinates
};

// Towards larger coordinates the far edge is max and the near edge min; towards smaller ones they
// swap.
float edge(const Rect2& r, int axis, float sign, bool far) {
    const bool high = (sign > 0) != !far;  // far edge in the direction, or the near one
    return high ? r.max[axis] : r.min[axis];
}

// Multiplying by the sign lets one set of comparisons serve both ways. Going right from x 0..100,
// a widget at 50..150 qualifies though it overlaps, since both its edges lie further on; one at
// -10..150 does not, as its near edge starts behind.
bool lies_towards(const Rect2& from, const Rect2& to, Axes a) {
    const float s = a.sign;
    return (s * edge(from, a.major, s, false) < s * edge(to, a.major, s, false) ||
            s * edge(from, a.major, s, true) <= s * edge(to, a.major, s, false)) &&
           s * edge(from, a.major, s, true) < s * edge(to, a.major, s, true);
}

bool in_beam(const Rect2& from, const Rect2& to, Axes a) {
    const int minor = 1 - a.major;
    return to.max[minor] >= from.min[minor] && to.min[minor] <= from.max[minor];
}

float major_distance(const Rect2& from, const Rect2& to, Axes a) {
    // Gap from the source's far edge to the target's near edge, zero when they overlap.
    return std::max(0.0f, a.sign * (edge(to, a.major, a.sign, false) - edge(from, a.major, a.sign, true)));
}

float major_distance_to_far_edge(const Rect2& from, const Rect2& to, Axes a) {
    return std::max(1.0f, a.sign * (edge(to, a.major, a.sign, true) - edge(from, a.major, a.sign, true)));
}

float weighted_distance(const Rect2& from, const Rect2& to, Axes a) {
    const float major = major_distance(from, to, a);
    const float minor = std::abs(from.center()[1 - a.major] - to.center()[1 - a.major]);
    // Distance along the direction weighs far more than sideways offset: 10 ahead costs 1300,
    // while 36 sideways costs 1296 and narrowly wins.
    return 13 * major * major + minor * minor;
}

// Whether `a` beats `b` by the beam alone.
bool beam_beats(const Rect2& from, const Rect2& a, const Rect2& b, Axes axes) {
    if (!in_beam(from, a, axes) || in_beam(from, b, axes)) return false;
    // Sideways moves stay in the row however far the next widget is. Vertical moves prefer the
    // beam only while its gap is shorter than the way to the other's far edge: with 200 against
    // 150, the weighted distance decides instead.
    if (axes.major == 0) return true;
    return major_distance(from, a, axes) < major_distance_to_far_edge(from, b, axes);
}

}  // namespace

std::vector<Selectable*> reachable_selectables(Engine& engine) {
    std::vector<Probe> probes;
    for (Selectable* s : candidates(engine)) probes.push_back(probe_for(engine, *s));
    resolve(engine, probes);
    std::erase_if(probes, [](const Probe& p) { return !seen(p); });
    // Stable, so widgets with equal order keep the sequence they were found in.
    std::stable_sort(probes.begin(), probes.end(),
                     [](const Probe& a, const Probe& b) { return a.order < b.order; });
    std::vector<Selectable*> out;
    for (const Probe& p : probes) out.push_back(p.widget);
    return out;
}

bool is_reachable(Engine& engine, Selectable& widget) {
    if (!widget.active_and_enabled() || !widget.is_interactable()) return false;
    std::vector<Probe> probes{probe_for(engine, widget)};
    resolve(engine, probes);
    return seen(probes[0]);
}

Selectable* navigate(Engine& engine, Selectable& from, Vec2 direction) {
    // A diagonal with equal parts counts as horizontal, and a zero direction as right.
    const Axes axes = std::abs(direction.x) >= std::abs(direction.y)
                          ? Axes{0, direction.x >= 0 ? 1.0f : -1.0f}
                          : Axes{1, direction.y >= 0 ? 1.0f : -1.0f};
    const Rect2 start = world_rect(from.object());
    Selectable* best = nullptr;
    Rect2 best_rect;
    for (Selectable* s : reachable_selectables(engine)) {
        if (s == &from) continue;
        const Rect2 r = world_rect(s->object());
        if (!lies_towards(start, r, axes)) continue;
        const bool better =
            !best || beam_beats(start, r, best_rect, axes) ||
            (!beam_beats(start, best_rect, r, axes) &&
             weighted_distance(start, r, axes) < weighted_distance(start, best_rect, axes));
        if (better) {
            best = s;
            best_rect = r;
        }
    }
    return best;
}

void scroll_into_view(Engine& engine, Selectable& widget) {
    if (ScrollRect* list = list_holding(engine, widget))
        list->reveal(rect_transform_of(widget.object()));
}

Selectable* first_selectable(Engine& engine) {
    const std::vector<Selectable*> reachable = reachable_selectables(engine);
    for (auto it = reachable.rbegin(); it != reachable.rend(); ++it)
        if ((*it)->first_focus) return *it;
    // Centres within one unit in height share a row, so rounding does not decide: at heights 300.4
    // and 300 the left one wins.
    constexpr float kSameRow = 1.0f;
    Selectable* best = nullptr;
    Vec2 best_at(0.0f);
    for (Selectable* s : reachable) {
        const Vec2 at = world_rect(s->object()).center();
        const bool higher = !best || at.y > best_at.y + kSameRow;
        const bool same_row_left =
            best && std::abs(at.y - best_at.y) <= kSameRow && at.x < best_at.x;
        if (higher || same_row_left) {
            best = s;
            best_at = at;
        }
    }
    return best;
}

Selectable* back_selectable(Engine& engine) {
    const std::vector<Selectable*> reachable = reachable_selectables(engine);
    // Backwards from the last drawn, so the topmost marked widget is found first.
    for (auto it = reachable.rbegin(); it != reachable.rend(); ++it)
        if ((*it)->back_key) return *it;
    return nullptr;
}

}  // namespace zd::ui
