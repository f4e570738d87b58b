#pragma once
// The car screen: browse the cars, buy a locked one with coins, choose the car of the next
// race and open a car's upgrades. While it is open the physics gravity is stronger, so the
// showroom cars settle on their turntable.

#include <vector>

#include "audio/play_btn_sound.h"
#include "common/ad_caller.h"
#include "platform/core/engine.h"

namespace zd {

class characer_selection_env;

class weapon_selection : public Behaviour, public AdCaller {
    ZD_COMPONENT(weapon_selection, Behaviour)
public:
    static void describe(Describe<weapon_selection>& d);

    std::vector<Ref<Object>> guns;  // one panel per car number; entry 0 is not a car
    Ref<characer_selection_env> cars_obj_script;
    Ref<Object> main_menu;
    Ref<Object> level_Selection_Panel;
    Ref<Object> upgrade_panel;
    Ref<Object> not_enough_coinobj;
    int total_weapons = 4;
    int current_weapon = 1;
    Vec3 orignal_gravity{0.0f};
    Ref<play_btn_Sound> playButtonSound;

    void awake() override;
    void on_enable() override;
    void on_disable() override;

    void next_weapon_btn_click_2();
    void prev_weapon_btn_click();
    void next_weapon_btn_click(int car);
    void buy_weapon(Ref<Object> price_label);
    void next_pressed();
    void back_pressed();
    void upgrade_weapon(int car);
    void rate_us_pressed();
    void on_character();
    void show_total_coins();
    void set_game_data_values();

private:
    void show_selected();
    void show_panel(int car, bool on);
    void showroom_on(int car);
    void showroom_off();
    void sound(void (play_btn_Sound::*play)());
    bool gravity_saved_ = false;
};

}  // namespace zd
