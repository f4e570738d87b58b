/*
 * Widgets are compared by the centres of their on-screen bounds. Both pickers take their
 * candidates from reachable_selectables, scan them once and keep the best so far. Nothing is
 * cached between calls, and an exact tie stays with the widget found first.
 */
#include "platform/ui/navigation.h"

#include "platform/core/engine.h"
#include "platform/ui/selectable.h"

namespace zd::ui {
namespace {

Vec2 centre(Selectable& s) {
    return bounds_of(rect_transform_of(s.object()).world_corners()).center();
}

}  // namespace

std::vector<Selectable*> reachable_selectables(Engine& engine) {
    std::vector<Selectable*> out;
    for (Selectable* s : engine.find_objects_of_type<Selectable>())
        if (s->active_and_enabled() && s->is_interactable()) out.push_back(s);
    return out;
}

Selectable* navigate(Engine& engine, Selectable& from, Vec2 direction) {
    const Vec2 start = centre(from);
    const Vec2 dir = glm::normalize(direction);
    Selectable* best = nullptr;
    float best_score = 0;
    for (Selectable* s : reachable_selectables(engine)) {
        if (s == &from) continue;
        const Vec2 v = centre(*s) - start;
        const float along = glm::dot(dir, v);
        // Drops widgets behind or level with the start, and with them any that share its centre,
        // so the division below never meets a zero distance.
        if (along <= 0) continue;
        // The cosine over the distance: near and well aligned wins.
        const float score = along / glm::dot(v, v);
        // Going right, a widget 100 units straight ahead scores 100 / 10000 = 0.01, while one at
        // (100, 100) scores 100 / 20000 = 0.005 and loses.
        if (score > best_score) {
            best_score = score;
            best = s;
        }
    }
    return best;
}

Selectable* first_selectable(Engine& engine) {
    constexpr float kSameRow = 1.0f;
    Selectable* best = nullptr;
    Vec2 best_at(0.0f);
    for (Selectable* s : reachable_selectables(engine)) {
        const Vec2 at = centre(*s);
        // Centres at heights 500 and 500.4 count as one row, where the smaller x wins; a height of
        // 502 beats both.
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

}  // namespace zd::ui
