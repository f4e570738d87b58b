/*
 * Runs the car screen around two numbers: current_weapon is the car being looked at, game_data
 * holds the car chosen for the race. Browsing changes only the first; buying, going on to the
 * levels and set_game_data_values copy it to the second. Opening the screen goes the other way and
 * starts from the chosen car. on_enable and on_disable form a pair that swaps the gravity and
 * switches the showroom object.
 */
#include "menus/car_screen.h"

#include "common/game_data.h"
#include "common/prefs.h"
#include "menus/car_panels.h"
#include "menus/car_stats.h"
#include "menus/main_menu_1.h"
#include "menus/menu_calls.h"
#include "menus/show_values.h"
#include "platform/physics_scene/physics_system.h"
#include "race/game_manager.h"

namespace zd {
namespace {
constexpr Vec3 kShowroomGravity{0.0f, -15.0f, 0.0f};
}

void weapon_selection::describe(Describe<weapon_selection>& d) {
    using W = weapon_selection;
    d.field("guns", &W::guns)
        .field("cars_obj_script", &W::cars_obj_script)
        .field("main_menu", &W::main_menu)
        .field("level_Selection_Panel", &W::level_Selection_Panel)
        .field("upgrade_panel", &W::upgrade_panel)
        .field("not_enough_coinobj", &W::not_enough_coinobj)
        .field("total_weapons", &W::total_weapons)
        .field("current_weapon", &W::current_weapon)
        .field("orignal_gravity", &W::orignal_gravity)
        .field("playButtonSound", &W::playButtonSound)
        .op("next_weapon_btn_click_2", &W::next_weapon_btn_click_2)
        .op("prev_weapon_btn_click", &W::prev_weapon_btn_click)
        .op("next_weapon_btn_click", &W::next_weapon_btn_click)
        .op("buy_weapon", &W::buy_weapon)
        .op("next_pressed", &W::next_pressed)
        .op("back_pressed", &W::back_pressed)
        .op("upgrade_weapon", &W::upgrade_weapon)
        .op("rate_us_pressed", &W::rate_us_pressed)
        .op("on_character", &W::on_character)
        .op("show_total_coins", &W::show_total_coins)
        .op("set_game_data_values", &W::set_game_data_values);
    // AdCaller is a second base and not the parent named in ZD_COMPONENT, so its calls are
    // described here explicitly.
    AdCaller::describe_ad_calls(d);
}

void weapon_selection::awake() {
    find_ads_object(engine());
    // Entry 0 is not a car, so five panels make four cars. This replaces the number from the scene
    // data.
    total_weapons = static_cast<int>(guns.size()) - 1;
}

void weapon_selection::on_enable() {
    if (auto* showroom = cars_obj_script.get()) showroom->object().set_active(true);
    playButtonSound = menus::find_button_sound(engine());
    if (auto* physics = PhysicsSystem::of(engine())) {
        // The gravity in force is read before it is replaced. The flag records that there is
        // something to put back, so on_disable does not write a gravity that was not saved.
        orignal_gravity = physics->world().gravity();
        gravity_saved_ = true;
        physics->world().set_gravity(kShowroomGravity);
    }
    show_values::refresh_all(engine());
    show_selected();
    // Has to follow show_selected, which sets current_weapon from the stored number. A stored 0
    // becomes car 1 here; other numbers stay the same.
    game_data::Instance(engine()).set_ist_weapon_no(current_weapon);
}

void weapon_selection::on_disable() {
    if (auto* physics = PhysicsSystem::of(engine()); physics && gravity_saved_)
        physics->world().set_gravity(orignal_gravity);
    // Cleared so that a later disable without a new save leaves the gravity alone.
    gravity_saved_ = false;
    if (auto* showroom = cars_obj_script.get()) showroom->object().set_active(false);
}

// ---- helpers --------------------------------------------------------------------------------

void weapon_selection::sound(void (play_btn_Sound::*play)()) {
    menus::play(playButtonSound, play);
}

void weapon_selection::show_panel(int car, bool on) {
    // Numbers outside the list are ignored. The sign is tested before the cast, which would turn
    // -1 into a huge index.
    if (car >= 0 && static_cast<std::size_t>(car) < guns.size())
        menus::set_active(guns[static_cast<std::size_t>(car)], on);
}

void weapon_selection::showroom_on(int car) {
    if (auto* showroom = cars_obj_script.get()) showroom->make_charater_on(car);
}

void weapon_selection::showroom_off() {
    if (auto* showroom = cars_obj_script.get()) showroom->make_allcharater_off();
}

void weapon_selection::show_selected() {
    const int selected = game_data::Instance(engine()).get_ist_weapon_no();
    for (int car = 1; car <= total_weapons; ++car) show_panel(car, car == selected);
    current_weapon = selected;
    // With 0 stored, panel 0 is shown while current_weapon becomes 1, so buying and browsing work
    // with a real car number.
    if (selected == 0) {
        show_panel(0, true);
        current_weapon = 1;
    }
    showroom_on(selected);
}

// ---- browsing -------------------------------------------------------------------------------

void weapon_selection::next_weapon_btn_click_2() {
    // The old panel goes off before the number changes, because current_weapon is the only record
    // of which panel is on.
    show_panel(current_weapon, false);
    // Wraps past the last car: with four cars, 4 goes to 1.
    current_weapon = current_weapon + 1 > total_weapons ? 1 : current_weapon + 1;
    show_panel(current_weapon, true);
    showroom_on(current_weapon);
    sound(&play_btn_Sound::Whoosh);
}

void weapon_selection::prev_weapon_btn_click() {
    show_panel(current_weapon, false);
    // With four cars, 1 goes back to 4, so stepping does not land on entry 0.
    current_weapon = current_weapon - 1 < 1 ? total_weapons : current_weapon - 1;
    show_panel(current_weapon, true);
    showroom_on(current_weapon);
    sound(&play_btn_Sound::Whoosh);
}

// Jumps straight to a car, and a number above the last one goes to car 1. Unlike the two steps
// above it leaves the showroom model alone; on_character switches that.
void weapon_selection::next_weapon_btn_click(int car) {
    show_panel(current_weapon, false);
    current_weapon = car > total_weapons ? 1 : car;
    show_panel(current_weapon, true);
    sound(&play_btn_Sound::Whoosh);
}

// ---- buying and choosing --------------------------------------------------------------------

void weapon_selection::buy_weapon(Ref<Object> price_label) {
    Object* label = price_label.get();
    auto* meta = label ? label->get_component<purchase_meta>() : nullptr;
    // The price is the one on display: purchase_meta parses its own label, otherwise the text of
    // the passed object is parsed. If that gives no number, nothing is bought and no notice opens.
    const auto price = meta ? meta->shown_price() : menus::parse_number(menus::text(label));
    // Held until the method returns, so the spent coins and the new ownership fall within one
    // transaction.
    const prefs::Transaction purchase(engine());
    if (price && menus::spend_coins(engine(), *price)) {
        prefs::set_int(engine(), guns::owned_key(current_weapon), 1);
        game_data::Instance(engine()).set_ist_weapon_no(current_weapon);
        // Includes panel 0, which the loop in show_selected skips. A lock badge on or under the
        // panel that comes back on then reads the new ownership in its on_enable.
        for (std::size_t car = 0; car < guns.size(); ++car) menus::set_active(guns[car], false);
        show_selected();
        show_values::refresh_all(engine());
    } else if (price && not_enough_coinobj) {
        // The price was readable but the coins were not spent. The models go off while the notice
        // is up, and on_character can bring the current car back.
        not_enough_coinobj->set_active(true);
        showroom_off();
    }
    sound(&play_btn_Sound::Purchase_Click);
}

void weapon_selection::next_pressed() {
    if (auto* menu = engine().run_wide<main_menu_1>().instance.get())
        menu->Show_Banner(BANNERTYPE::LevelSelectionBanner);
    // Going on is what makes the car looked at the car of the race; browsing alone leaves
    // game_data as it was.
    game_data::Instance(engine()).set_ist_weapon_no(current_weapon);
    showroom_off();
    // Deactivating this object leads to on_disable, which puts the gravity back and turns the
    // showroom object off.
    object().set_active(false);
    menus::set_active(level_Selection_Panel, true);
    sound(&play_btn_Sound::Career);
}

// Does not write to game_data, so a car that was only looked at is not chosen.
void weapon_selection::back_pressed() {
    Hide_Banner();
    object().set_active(false);
    menus::set_active(main_menu, true);
    showroom_off();
    sound(&play_btn_Sound::Back);
}

void weapon_selection::upgrade_weapon(int car) {
    // The car number travels in run-wide state, set before the panel opens so that the panel can
    // read it while being enabled.
    engine().run_wide<GameManager>().weapon_upgrade_no = car;
    menus::set_active(upgrade_panel, true);
    sound(&play_btn_Sound::Click);
}

void weapon_selection::rate_us_pressed() {
    menus::open_link(engine(), "rate_us_link");
    sound(&play_btn_Sound::Click);
}

void weapon_selection::on_character() {
    showroom_on(current_weapon);
}

void weapon_selection::show_total_coins() {
    show_values::refresh_all(engine());
    car_stat_bar::refresh_all(engine());  // an upgrade bought shows on the car's bars
}

// equip_weapon_buttons::btn_equip sends this name as a message, so a rename has to cover both
// places.
void weapon_selection::set_game_data_values() {
    game_data::Instance(engine()).set_ist_weapon_no(current_weapon);
}

}  // namespace zd
