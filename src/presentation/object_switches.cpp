#include "presentation/object_switches.h"

#include "presentation/transition.h"
#include "race/game_manager.h"

namespace zd::presentation {
namespace {

// Hidden and shown for as long each: a blink. (Switched off again in the step that showed
// them, as it once was, the objects were never seen.)
constexpr double kHiddenSeconds = 1.5;
constexpr double kShownSeconds = 1.5;

void set_active(const Ref<Object>& target, bool active) {
    if (Object* o = target.get()) o->set_active(active);
}

// Switches the listed objects that are not already in that state in the hierarchy.
void set_where_different(const std::vector<Ref<Object>>& objects, bool active) {
    // The test reads the state in the hierarchy: an object under an inactive parent counts as off,
    // so a call to hide it leaves its own switch untouched.
    for (const auto& r : objects)
        if (Object* o = r.get(); o && o->active_in_hierarchy() != active) o->set_active(active);
}

void hide_at(const std::vector<Ref<Object>>& arrows, std::size_t index) {
    if (index < arrows.size()) set_active(arrows[index], false);
}

}  // namespace

void ObjectsEnablingOrDisabling::describe(Describe<ObjectsEnablingOrDisabling>& d) {
    d.ZD_FIELD(EnableWithThis)
        .ZD_FIELD(DisableWithThis)
        .ZD_FIELD(EnableWithThisMultiple)
        .ZD_FIELD(DisableWithThisMultiple)
        .ZD_FIELD(NeedOnDeactivate);
}

void ObjectsEnablingOrDisabling::on_disable() {
    if (NeedOnDeactivate) apply(false);
}

void ObjectsEnablingOrDisabling::apply(bool forward) {
    // The order settles conflicts: under active parents, an object named in both lists ends off on
    // activation, because the disable list is applied last.
    set_active(EnableWithThis, forward);
    set_active(DisableWithThis, !forward);
    set_where_different(EnableWithThisMultiple, forward);
    set_where_different(DisableWithThisMultiple, !forward);
}

void recursive_call::describe(Describe<recursive_call>& d) {
    d.field("Object", &recursive_call::objects);
}

Sequence recursive_call::cycle() {
    while (true) {
        set_all_active(objects, false);
        co_await wait_real_seconds(kHiddenSeconds);
        set_all_active(objects, true);
        co_await wait_real_seconds(kShownSeconds);
    }
}

void EnableArrows::describe(Describe<EnableArrows>& d) {
    d.ZD_FIELD(Arrows);
}

void EnableArrows::start() {
    auto& run = engine().run_wide<GameManager>();
    if (run.level_no == 6) hide_at(Arrows, 1);
    if (run.level_no == 10) hide_at(Arrows, 0);
}

}  // namespace zd::presentation
