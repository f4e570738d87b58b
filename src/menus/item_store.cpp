/*
 * Sells item packs for coins and leads back to the panel the store was opened from. Coins and
 * counts live in the saved preferences; the fields here are copies that get_count_of_items reloads
 * on opening and after a paid purchase. Whether a Player object exists decides if opening stops
 * time and which panels come back. The ways out all pass through close, and the deactivation
 * brings on_disable, which restores time. The legacy stores share their seeding in a base class
 * and differ only in the starting numbers.
 */
#include "menus/item_store.h"

#include "common/coins.h"
#include "common/ports/item_counts.h"
#include "common/prefs.h"
#include "menus/car_panels.h"
#include "menus/main_menu_1.h"
#include "menus/menu_calls.h"
#include "menus/show_values.h"
#include "race/game_manager.h"

namespace zd {

void store_selection::describe(Describe<store_selection>& d) {
    using S = store_selection;
    d.field("is_game_play", &S::is_game_play)
        .field("total_coins", &S::total_coins)
        .field("total_medi_pack", &S::total_medi_pack)
        .field("total_air_strike_pack", &S::total_air_strike_pack)
        .field("total_rocket_pack", &S::total_rocket_pack)
        .field("prev_panel", &S::prev_panel)
        .field("prev_panel_1", &S::prev_panel_1)
        .field("panel_to_activate", &S::panel_to_activate)
        .op("get_count_of_items", &S::get_count_of_items)
        .op("set_prev_panel", &S::set_prev_panel)
        .op("set_prev_1_panel", &S::set_prev_1_panel)
        .op("prev_panel_store", &S::prev_panel_store)
        .op("prev_panel_1_store", &S::prev_panel_1_store)
        .op("buy_medic_pack", &S::buy_medic_pack)
        .op("buy_air_strike_pack", &S::buy_air_strike_pack)
        .op("play_btn_pressed", &S::play_btn_pressed)
        .op("back_pressed", &S::back_pressed)
        .op("back_simple", &S::back_simple)
        .op("header_off", &S::header_off)
        .op("button_item_clicked", &S::button_item_clicked)
        .op("open_store_panel_no", &S::open_store_panel_no);
}

void store_selection::start() {
    // The first on_enable can run before this line has set is_game_play, so start has to stop time
    // itself; later openings rely on on_enable.
    is_game_play = engine().find_with_tag("Player") != nullptr;
    get_count_of_items();
    if (is_game_play) time_stop_.stop(engine().time());
}

void store_selection::on_enable() {
    if (is_game_play) time_stop_.stop(engine().time());
    get_count_of_items();
}

// Opened over the failure panel, the race stays stopped behind it.
void store_selection::on_disable() {
    time_stop_.restore(engine().time());
}

void store_selection::get_count_of_items() {
    total_coins = prefs::get_int(engine(), saved::total_coins);
    total_medi_pack = prefs::get_int(engine(), saved::medic_pack_count);
    total_air_strike_pack = prefs::get_int(engine(), saved::air_strike_count);
    total_rocket_pack = prefs::get_int(engine(), saved::rocket_count);
    show_values::refresh_all(engine());
    // A race has its own ItemCounts objects, which must recalculate for a purchase to reach them.
    if (is_game_play)
        for (auto* counts : engine().find_objects_of_type<ItemCounts>()) counts->calculate_variable_values();
}

// Unlike set_prev_panel, this also closes the store at once.
void store_selection::prev_panel_store(Ref<Object> panel) {
    prev_panel = panel;
    close();
}

void store_selection::prev_panel_1_store(Ref<Object> panel) {
    prev_panel_1 = panel;
    close();
}

void store_selection::buy_medic_pack(Ref<Object> item_button) {
    buy_pack(item_button, saved::medic_pack_count);
}

void store_selection::buy_air_strike_pack(Ref<Object> item_button) {
    buy_pack(item_button, saved::air_strike_count);
}

void store_selection::buy_pack(Ref<Object> item_button, const char* count_key) {
    Object* button = item_button.get();
    // Lives until the function returns, so the coins taken by spend_coins and the new count fall
    // within one transaction.
    const prefs::Transaction purchase(engine());
    // The button carries price and pack size in its purchase_meta. The null check comes before
    // spend_coins, so a button without that data costs nothing, and a refused payment leaves the
    // count as it was.
    if (auto* pack = button ? button->get_component<purchase_meta>() : nullptr;
        pack && menus::spend_coins(engine(), pack->price)) {
        prefs::set_int(engine(), count_key,
                       coins::add(prefs::get_int(engine(), count_key), pack->number_of_items));
        get_count_of_items();
        show_values::refresh_all(engine());
    }
    menus::click(engine());
}

// A missing HUD object or GameManager counts as running; only a manager with game_end_called set
// gives false.
bool store_selection::race_running() const {
    Object* hud = engine().find_with_tag("ingamegui");
    auto* manager = hud ? hud->get_component<GameManager>() : nullptr;
    return !manager || !manager->game_end_called;
}

void store_selection::play_btn_pressed() {
    close();
    main_menu_1* menu = engine().run_wide<main_menu_1>().instance.get();
    if (!is_game_play && menu) {
        // From the menus PLAY goes on to the level selection, as the main menu's PLAY does.
        menu->play_btn_presssed();
        return;
    }
    // Reached in a race, or from the menus when there is no main_menu_1. Once a race has ended
    // neither panel is reopened.
    if (!is_game_play || race_running()) {
        menus::set_active(prev_panel, true);
        menus::set_active(prev_panel_1, true);
    }
    menus::click(engine());
}

void store_selection::back_pressed() {
    // Only the menus get their previous panel back; in a race, closing the store is enough to
    // uncover what lies behind it.
    if (!is_game_play) menus::set_active(prev_panel, true);
    close();
    menus::click(engine());
}

void store_selection::close() {
    object().set_active(false);
}

// ---- the legacy stores ----------------------------------------------------------------------

void LegacyStore::describe(Describe<LegacyStore>& d) {
    d.ZD_FIELD(show_gui)
        .ZD_FIELD(armour_selected)
        .ZD_FIELD(total_coins)
        .ZD_FIELD(medic_pack_count)
        .ZD_FIELD(air_strike_count);
}

// Seeds before start reads, and a key that already exists keeps its value. On a first run store
// gives 4 air strikes and 2 medic packs, store1 gives 1 of each; with both in a scene, the one
// that wakes first decides.
void LegacyStore::awake() {
    show_gui = false;
    const FirstRun values = first_run();
    prefs::set_int_if_absent(engine(), saved::total_coins, values.coins);
    prefs::set_int_if_absent(engine(), saved::air_strike_count, values.air_strikes);
    prefs::set_int_if_absent(engine(), saved::medic_pack_count, values.medic_packs);
}

void LegacyStore::start() {
    armour_selected = prefs::get_int(engine(), saved::armour_selected);
    total_coins = prefs::get_int(engine(), saved::total_coins);
    medic_pack_count = prefs::get_int(engine(), saved::medic_pack_count);
    air_strike_count = prefs::get_int(engine(), saved::air_strike_count);
    if (engine().find_with_tag("Player")) object().send_message("refresh_values");
}

}  // namespace zd
