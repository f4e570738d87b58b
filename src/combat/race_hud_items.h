#pragma once
// The race HUD's item buttons (air strike, med kit, grenade, rockets) and their counters. It
// sits on the HUD object beside InGameGUI: a press consumes an item through the item counter,
// or opens the HUD's item store panel when none is left.

#include "platform/core/engine.h"

namespace zd {

class Text;
class store_item_controller;

class RaceHudItems : public Behaviour {
    ZD_COMPONENT(RaceHudItems, Behaviour)
public:
    static void describe(Describe<RaceHudItems>& d);

    int total_air_strikes = 0;
    int total_medic_packs = 0;
    int total_shields = 0;
    int total_rocket_pack = 0;
    int total_grenade_packs = 0;
    int rocket_remaining = 0;
    Ref<store_item_controller> store_controller;
    // The counters shown on the buttons.
    Ref<Text> air_strikes_text;
    Ref<Text> medic_packs_text;
    Ref<Text> grenades_text;
    Ref<Text> rockets_text;

    void start() override;

    void air_strike_pressed();
    void rocket_launcher_used();
    void medi_kit_pressed();
    void grenade_pressed();
    void set_item_values();
    void set_items_gui_values(int air_strikes, int medic_packs, int shields, int rockets,
                              int grenades);
    void refresh_values();
    void check_for_rockets();

private:
    void open_item_store();
    void show_counts();
};

}  // namespace zd
