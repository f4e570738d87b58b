#include "ads/reward_coins.h"

#include "ads/ad_manager.h"
#include "ads/ads_platform.h"

namespace zd {

void reward_coins::describe(Describe<reward_coins>& d) {
    d.ZD_FIELD(main_menu_panel)
        .ZD_FIELD(setting_menu_panel)
        .ZD_FIELD(level_selection_panel)
        .ZD_FIELD(character_Selection)
        .ZD_FIELD(nec_panel)
        .ZD_FIELD(prev_panel)
        .ZD_FIELD(ads_obj)
        .ZD_OP(set_prev_panel)
        .ZD_OP(ok_pressed);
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
