#pragma once
// Car upgrades: the upgrade panel with one page per car, the bars that buy stat levels with
// coins, the display-only bars, pips and labels.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace zd {

class Image;
class Text;

// The saved upgrade level of a stat of a car: "weapon_" + car + "_" + stat.
std::string upgrade_key(int car, const std::string& stat);

class weapons_upgrade : public Behaviour {
    ZD_COMPONENT(weapons_upgrade, Behaviour)
public:
    static void describe(Describe<weapons_upgrade>& d);

    std::vector<Ref<Object>> guns;  // one page per car number
    int current_weapon = 0;
    Ref<Object> weapons_selection_panel;

    void on_enable() override;
    void back_pressed();
};

class inventory : public Behaviour {
    ZD_COMPONENT(inventory, Behaviour)
public:
    static void describe(Describe<inventory>& d);

    std::string inventory_name;
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    std::vector<int> upgrade_prices;  // index k: the price of reaching level k
    Ref<Text> upgrade_price_text;
    Ref<Object> upgrade_btn;
    Ref<Image> bar_image;
    Ref<Object> not_enough_coinobj;
    Ref<Object> weapon_upgrade_panel;
    std::string weapon_name;
    int next_invent_no = 0;

    void awake() override;
    void on_enable() override { fill_bar(); }
    void fill_bar();
    void upgrade_pressed();
};

class bar_fill : public Behaviour {
    ZD_COMPONENT(bar_fill, Behaviour)
public:
    static void describe(Describe<bar_fill>& d);

    std::string inventory_name;
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    Ref<Image> bar_image;
    std::string weapon_name;

    void awake() override;
    void on_enable() override { fill_bar(); }
    void fill_bar();
};

class clip_size_controller : public Behaviour {
    ZD_COMPONENT(clip_size_controller, Behaviour)
public:
    static void describe(Describe<clip_size_controller>& d);

    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    Ref<Text> upgrade_price_text;
    Ref<Object> upgrade_btn;
    std::vector<Ref<Object>> blips;  // from entry 1
    std::vector<int> upgrade_prices;
    std::string weapon_name;

    void awake() override;
    void on_enable() override { activate_blips(); }
    void activate_blips();
};

class inventory_handler : public Behaviour {
    ZD_COMPONENT(inventory_handler, Behaviour)
public:
    static void describe(Describe<inventory_handler>& d);

    Ref<Image> fill_bar;
    Ref<Text> percentage_txt;
    bool is_speed = false;

    void start() override;
};

}  // namespace zd
