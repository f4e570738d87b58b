#pragma once
// Fades a whole subtree and switches its interaction off without touching each widget.

#include "platform/core/component.h"
#include "platform/ui/fraction.h"

namespace zd {

class CanvasGroup : public Behaviour {
    ZD_COMPONENT(CanvasGroup, Behaviour)
public:
    static void describe(Describe<CanvasGroup>& d) {
        d.ZD_FIELD(alpha)
            .ZD_FIELD(interactable)
            .field("blocksRaycasts", &CanvasGroup::blocks_raycasts)
            .field("ignoreParentGroups", &CanvasGroup::ignore_parent_groups);
    }

    ui::Fraction alpha{1};
    bool interactable = true;
    bool blocks_raycasts = true;  // false: the pointer passes through the subtree
    bool ignore_parent_groups = false;
};

namespace ui {

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocks_raycasts = true;
};

// The enabled groups on an object and above it, combined.
GroupState group_state(const Object& object);

}  // namespace ui
}  // namespace zd
