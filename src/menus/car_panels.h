#pragma once
// The pieces of the car screen's panels: the lock badge of each car, its equip buttons, the
// price labels, and the showroom that shows one car model at a time.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace zd {

class Text;

// Shows whether car `this_weapon_no` is owned; car 1 always is.
class guns : public Behaviour {
    ZD_COMPONENT(guns, Behaviour)
public:
    static void describe(Describe<guns>& d);

    int this_weapon_no = 1;
    Ref<Object> locked_obj;
    Ref<Object> unlocked_obj;
    Ref<Text> weapon_string;

    void awake() override;
    void on_enable() override;
    // The saved ownership key of a car.
    static std::string owned_key(int car);
};

class equip_weapon_buttons : public Behaviour {
    ZD_COMPONENT(equip_weapon_buttons, Behaviour)
public:
    static void describe(Describe<equip_weapon_buttons>& d);

    Ref<Object> equip_btn_obj;
    Ref<Object> equiped_btn_obj;
    int my_weapon_no = -1;
    int weapon_no = 0;

    void start() override { refresh(); }
    void on_enable() override { refresh(); }
    void btn_equip();

private:
    void refresh();
};

// A price (or pack) label: shows `price` as decimal text.
class purchase_meta : public Behaviour {
    ZD_COMPONENT(purchase_meta, Behaviour)
public:
    static void describe(Describe<purchase_meta>& d);

    Ref<Text> text_label;
    int price = 0;
    int number_of_items = 0;

    void start() override;
    // The price as the label shows it, or nothing when that is not a number.
    std::optional<int> shown_price() const;
};

class characer_selection_env : public Behaviour {
    ZD_COMPONENT(characer_selection_env, Behaviour)
public:
    static void describe(Describe<characer_selection_env>& d);

    std::vector<Ref<Object>> characters;  // one model per car number

    void make_charater_on(int car);
    void make_allcharater_off();
};

// The showroom of the tag, told to hide its models (the store and upgrade screens cover it).
void hide_showroom_models(Engine& engine, const char* tag);

}  // namespace zd
