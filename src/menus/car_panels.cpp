/*
 * Drives the small parts of the car screen from the saved ownership keys and the chosen car number
 * in game_data. Badges and equip buttons read that state when they are enabled instead of watching
 * it, so a change made elsewhere shows at the next enable. A price label's text is also where a
 * purchase reads the price from.
 */
#include "menus/car_panels.h"

#include "common/game_data.h"
#include "common/prefs.h"
#include "menus/car_screen.h"
#include "menus/menu_calls.h"
#include "platform/ui/text.h"

namespace zd {

// ---- lock badges ----------------------------------------------------------------------------

void guns::describe(Describe<guns>& d) {
    d.ZD_FIELD(this_weapon_no)
        .ZD_FIELD(locked_obj)
        .ZD_FIELD(unlocked_obj)
        .ZD_FIELD(weapon_string);
}

std::string guns::owned_key(int car) {
    return saved::car_owned(car);
}

void guns::awake() {
    menus::set_text(weapon_string, std::to_string(this_weapon_no));
    // Only an absent key gets 0, so a bought car stays owned. The line for car 1 comes after it
    // and overrides that 0.
    prefs::set_int_if_absent(engine(), owned_key(this_weapon_no), 0);
    if (this_weapon_no == 1) prefs::set_int(engine(), owned_key(1), 1);
}

void guns::on_enable() {
    // Any number but 0 counts as owned.
    const bool owned = prefs::get_int(engine(), owned_key(this_weapon_no)) != 0;
    menus::set_active(unlocked_obj, owned);
    menus::set_active(locked_obj, !owned);
}

// ---- equip buttons --------------------------------------------------------------------------

void equip_weapon_buttons::describe(Describe<equip_weapon_buttons>& d) {
    d.ZD_FIELD(equip_btn_obj)
        .ZD_FIELD(equiped_btn_obj)
        .ZD_FIELD(my_weapon_no)
        .ZD_FIELD(weapon_no)
        .ZD_OP(btn_equip);
}

void equip_weapon_buttons::refresh() {
    // A lock badge on the same object supplies the car number, so the two cannot disagree; without
    // one, the number already in my_weapon_no stays.
    if (auto* badge = object().get_component<guns>()) my_weapon_no = badge->this_weapon_no;
    weapon_no = game_data::Instance(engine()).get_ist_weapon_no();
    const bool equipped = my_weapon_no == weapon_no;
    menus::set_active(equiped_btn_obj, equipped);
    menus::set_active(equip_btn_obj, !equipped);
}

// The message makes the screen store its current car in game_data, and refresh then reads it back,
// so the message has to go first.
void equip_weapon_buttons::btn_equip() {
    if (auto* screen = engine().find_object_of_type<weapon_selection>())
        screen->object().send_message("set_game_data_values");
    refresh();
    menus::click(engine());
}

// ---- price labels ---------------------------------------------------------------------------

void purchase_meta::describe(Describe<purchase_meta>& d) {
    d.ZD_FIELD(text_label)
        .ZD_FIELD(price)
        .ZD_FIELD(number_of_items);
}

void purchase_meta::start() {
    menus::set_text(text_label, std::to_string(price));
}

std::optional<int> purchase_meta::shown_price() const {
    // An empty label reference gives nothing, just as a text that is not a number does.
    const Text* label = text_label.get();
    return label ? menus::parse_number(label->text) : std::nullopt;
}

// ---- the showroom ---------------------------------------------------------------------------

void characer_selection_env::describe(Describe<characer_selection_env>& d) {
    d.ZD_FIELD(characters)
        .ZD_OP(make_charater_on)
        .ZD_OP(make_allcharater_off);
}

void characer_selection_env::make_charater_on(int car) {
    make_allcharater_off();
    if (!characters.empty()) menus::show_only(characters, car);
}

void characer_selection_env::make_allcharater_off() {
    // No model has the number -1, so none stays on.
    menus::show_only(characters, -1);
}

// Handles several showrooms under one tag and passes over tagged objects that lack the component.
void hide_showroom_models(Engine& engine, const char* tag) {
    for (Object* o : engine.find_all_with_tag(tag))
        if (auto* showroom = o->get_component<characer_selection_env>())
            showroom->make_allcharater_off();
}

}  // namespace zd
