#include "app/menu_keys.h"

#include <algorithm>

#include "hud/in_game_gui.h"
#include "platform/adnet/ad_network.h"
#include "platform/core/engine.h"
#include "platform/ui/navigation.h"
#include "platform/ui/selectable.h"

namespace zd {
namespace {

bool is_under(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

bool keys_drive_car(Engine& engine) {
    Object* tagged = engine.find_with_tag("ingamegui");
    auto* hud = tagged ? tagged->get_component<InGameGUI>() : nullptr;
    if (!hud || engine.time().time_scale <= 0) return false;
    std::vector<const Object*> controls;
    for (const auto& o : hud->objs_to_disable)
        if (o && o->active_in_hierarchy()) controls.push_back(o.get());
    if (controls.empty()) return false;
    // A panel over the controls (pause, revive, result) brings widgets of its own.
    const auto in_controls = [&](Selectable* s) {
        return std::any_of(controls.begin(), controls.end(),
                           [&](const Object* c) { return is_under(&s->object(), c); });
    };
    const std::vector<Selectable*> reachable = ui::reachable_selectables(engine);
    return std::all_of(reachable.begin(), reachable.end(), in_controls);
}

bool menu_key(Engine& engine, UiKey key) {
    // The network's video on screen has the keys: Escape is its skip button, once that shows.
    if (AdNetwork* net = engine.service<AdNetwork>(); net && net->video()) {
        if (key == UiKey::escape || key == UiKey::gamepad_b) net->skip();
        return true;
    }
    EventSystem* events = EventSystem::current(engine);
    if (!events) return false;
    const bool driving = keys_drive_car(engine);
    events->hold_focus_off(driving);
    if (driving) return false;
    // Off the road Escape and B belong to the menus, also where no back key shows (an ad
    // before its close button appears): they never fall through to the pause key there.
    return events->key(key) || key == UiKey::escape || key == UiKey::gamepad_b;
}

void hold_focus_while_driving(Engine& engine) {
    EventSystem* events = EventSystem::current(engine);
    if (events && events->keys_in_use()) events->hold_focus_off(keys_drive_car(engine));
}

}  // namespace zd
