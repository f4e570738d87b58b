#include "ads/reward_coins.h"

#include "ads/ad_manager.h"
#include "ads/ads_platform.h"

namespace zd {

void reward_coins::describe(Describe<reward_coins>& d) {
    d.field("main_menu_panel", &reward_coins::main_menu_panel)
        .field("setting_menu_panel", &reward_coins::setting_menu_panel)
        .field("level_selection_panel", &reward_coins::level_selection_panel)
        .field("character_Selection", &reward_coins::character_Selection)
        .field("nec_panel", &reward_coins::nec_panel)
        .field("prev_panel", &reward_coins::prev_panel)
        .field("ads_obj", &reward_coins::ads_obj)
        .op("set_prev_panel", &reward_coins::set_prev_panel)
        .op("ok_pressed", &reward_coins::ok_pressed);
}

// When several panels are open, the last of them in this order is the one remembered; the
// others it covers (the car screen under its not-enough-coins notice) come back with it.
void reward_coins::on_enable() {
    ads_obj = ref(ads::ads_object(engine()));
    covered.clear();
    for (Ref<Object>* panel : {&main_menu_panel, &setting_menu_panel, &level_selection_panel,
                               &character_Selection, &nec_panel}) {
        Object* p = panel->get();
        if (!p || !p->active_self()) continue;
        prev_panel = *panel;
        covered.push_back(*panel);
        p->set_active(false);
    }
}

void reward_coins::ok_pressed() {
    object().set_active(false);
    for (const Ref<Object>& panel : covered)
        if (Object* p = panel.get(); p && p != prev_panel.get()) p->set_active(true);
    covered.clear();
    if (Object* p = prev_panel.get()) p->set_active(true);
    Object* ads = ads_obj.get();
    auto* manager = ads ? ads->get_component<AdManager>() : nullptr;
    if (!manager) return;
    Object* menu = main_menu_panel.get();
    Object* levels = level_selection_panel.get();
    if (menu && menu->active_self())
        manager->HideBanner();
    else if (levels && levels->active_self())
        manager->ShowBanner(BANNERTYPE::LevelSelectionBanner);
    else
        manager->ShowBanner(BANNERTYPE::SimpleBanner);
}

}  // namespace zd
