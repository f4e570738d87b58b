/*
 * Keeps the race's working copy of the saved item counts and pushes it to the HUD. Counts are
 * loaded at start and again on calculate_variable_values; each use lowers the count in memory,
 * writes it back to the saved state at once, then redraws the HUD.
 */
#include "combat/store_item_controller.h"

#include "combat/race_hud_items.h"
#include "common/prefs.h"

namespace zd {
namespace {

// Takes one item when there is one, and saves what is left.
bool consume(const Engine& engine, int& count, std::string_view key) {
    // With a count of 1, the call saves 0 and returns true; the next call returns false and writes
    // nothing, so the count can't go negative.
    if (count <= 0) return false;
    --count;
    prefs::set_int(engine, key, count);
    return true;
}

}  // namespace

void store_item_controller::describe(Describe<store_item_controller>& d) {
    d.ZD_FIELD(air_strike_count)
        .ZD_FIELD(medic_pack_count)
        .ZD_FIELD(grenade_count)
        .ZD_FIELD(shield_count)
        .ZD_FIELD(rocket_count)
        .ZD_FIELD(player)
        .ZD_FIELD(gui_script)
        .ZD_OP(bombard_enemies)
        .ZD_OP(consume_air_strike)
        .ZD_OP(consume_grenade)
        .ZD_OP(use_medic_kit)
        .ZD_OP(calculate_variable_values)
        .ZD_OP(set_gui_values);
}

void store_item_controller::start() {
    load_counts();
    // The HUD reference must be found before set_gui_values, which does nothing without it.
    if (Object* hud = engine().find_with_tag("ingamegui"))
        gui_script = ref(hud->get_component<RaceHudItems>());
    set_gui_values();
    player = ref(engine().find_with_tag("Player"));
}

void store_item_controller::load_counts() {
    air_strike_count = prefs::get_int(engine(), saved::air_strike_count);
    medic_pack_count = prefs::get_int(engine(), saved::medic_pack_count);
    grenade_count = prefs::get_int(engine(), saved::grenade_count);
    shield_count = prefs::get_int(engine(), saved::shield_count);
}

void store_item_controller::bombard_enemies() {
    if (air_strike_count > 0) consume_air_strike();
}

void store_item_controller::consume_air_strike() {
    consume(engine(), air_strike_count, saved::air_strike_count);
    set_gui_values();
}

void store_item_controller::consume_grenade() {
    consume(engine(), grenade_count, saved::grenade_count);
    set_gui_values();
}

void store_item_controller::use_medic_kit() {
    // Without a player the kit is kept, not spent.
    if (!player.get()) return;
    if (consume(engine(), medic_pack_count, saved::medic_pack_count)) set_gui_values();
}

void store_item_controller::calculate_variable_values() {
    load_counts();
    if (gui_script.get()) set_gui_values();
}

void store_item_controller::set_gui_values() {
    // The HUD takes shields and rockets before grenades, unlike the field order; all are ints, so
    // a swapped pair would still compile.
    if (RaceHudItems* hud = gui_script.get())
        hud->set_items_gui_values(air_strike_count, medic_pack_count, shield_count, rocket_count,
                                  grenade_count);
}

}  // namespace zd
