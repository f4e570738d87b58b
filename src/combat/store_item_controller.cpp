/*
 * Loads the saved item counts, spends them one at a time and keeps the HUD in step. start reads
 * the counts, finds the RaceHudItems to report to and pushes the numbers there; later a successful
 * consume lowers a count, saves it at once and pushes all five again. The counts held in memory
 * decide whether an item can be spent, so when other code changes the saved values,
 * calculate_variable_values has to reload them.
 */
#include "combat/store_item_controller.h"

#include "combat/race_hud_items.h"
#include "common/prefs.h"

namespace zd {
namespace {

// Takes one item when there is one, and saves what is left.
bool consume(int& count, std::string_view key) {
    // With 2 left, 1 is stored and saved before true is returned; at 0 or below neither the count
    // nor the saved value changes.
    if (count <= 0) return false;
    --count;
    prefs::set_int(key, count);
    return true;
}

}  // namespace

void store_item_controller::describe(Describe<store_item_controller>& d) {
    d.field("air_strike_count", &store_item_controller::air_strike_count)
        .field("medic_pack_count", &store_item_controller::medic_pack_count)
        .field("grenade_count", &store_item_controller::grenade_count)
        .field("shield_count", &store_item_controller::shield_count)
        .field("rocket_count", &store_item_controller::rocket_count)
        .field("player", &store_item_controller::player)
        .field("gui_script", &store_item_controller::gui_script)
        .op("bombard_enemies", &store_item_controller::bombard_enemies)
        .op("consume_air_strike", &store_item_controller::consume_air_strike)
        .op("consume_grenade", &store_item_controller::consume_grenade)
        .op("use_medic_kit", &store_item_controller::use_medic_kit)
        .op("calculate_variable_values", &store_item_controller::calculate_variable_values)
        .op("set_gui_values", &store_item_controller::set_gui_values);
}

void store_item_controller::start() {
    load_counts();
    // The HUD has to be found before the push below, since set_gui_values does nothing without it.
    if (Object* hud = engine().find_with_tag("ingamegui"))
        gui_script = ref(hud->get_component<RaceHudItems>());
    set_gui_values();
    player = ref(engine().find_with_tag("Player"));
}

void store_item_controller::load_counts() {
    air_strike_count = prefs::get_int("air_strike_count");
    medic_pack_count = prefs::get_int("medic_pack_count");
    grenade_count = prefs::get_int("grenade_count");
    shield_count = prefs::get_int("shield_count");
}

void store_item_controller::bombard_enemies() {
    if (air_strike_count > 0) consume_air_strike();
}

void store_item_controller::consume_air_strike() {
    // The result is ignored: at 0 nothing is saved, but the HUD is still refreshed.
    consume(air_strike_count, "air_strike_count");
    set_gui_values();
}

void store_item_controller::consume_grenade() {
    consume(grenade_count, "grenade_count");
    set_gui_values();
}

void store_item_controller::use_medic_kit() {
    // Checked before consuming, so no kit is spent when there is no player.
    if (!player.get()) return;
    if (consume(medic_pack_count, "medic_pack_count")) set_gui_values();
}

void store_item_controller::calculate_variable_values() {
    load_counts();
    if (gui_script.get()) set_gui_values();
}

void store_item_controller::set_gui_values() {
    if (RaceHudItems* hud = gui_script.get())
        hud->set_items_gui_values(air_strike_count, medic_pack_count, shield_count, rocket_count,
                                  grenade_count);
}

}  // namespace zd
