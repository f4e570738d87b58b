#pragma once
// The main menu's reward confirmation panel: while it is up, whichever menu panel was open is
// hidden; confirming puts that panel back with the banner that belongs to it.

#include <vector>

#include "common/ports/return_panel.h"
#include "platform/core/engine.h"

namespace zd {

class reward_coins : public Behaviour, public ReturnPanel {
    ZD_COMPONENT(reward_coins, Behaviour)
public:
    static void describe(Describe<reward_coins>& d);

    Ref<Object> main_menu_panel;
    Ref<Object> setting_menu_panel;
    Ref<Object> level_selection_panel;
    Ref<Object> character_Selection;
    Ref<Object> nec_panel;   // not enough coins
    Ref<Object> prev_panel;  // the panel to restore
    Ref<Object> ads_obj;

    void set_prev_panel(Ref<Object> panel) override { prev_panel = std::move(panel); }
    void ok_pressed();

    void on_enable() override;

private:
    std::vector<Ref<Object>> covered;  // every panel hidden when the panel opened
};

}  // namespace zd
