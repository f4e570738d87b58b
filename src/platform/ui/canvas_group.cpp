/*
 * Multiplies alphas up the parent chain, so 0.5 inside 0.5 gives 0.25, and lets any group switch
 * interaction off.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/object.h"

namespace zd::ui {

GroupState group_state(const Object& object) {
    GroupState s;
    for (const Object* o = &object; o; o = o->parent()) {
        auto* g = o->get_component<CanvasGroup>();
        if (!g || !g->active_and_enabled()) continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocks_raycasts = s.blocks_raycasts && g->blocks_raycasts;
        // This group itself has already been applied.
        if (g->ignore_parent_groups) break;
    }
    return s;
}

}  // namespace zd::ui
