/*
 * Handles the item buttons: a press on air strike, med kit or grenade reads the saved count again,
 * shows it, and then either asks the item controller to use the item or opens the store panel when
 * the count is 0 or less. The labels are drawn from the total fields, so a field has to be set
 * before show_counts runs. A press lowers no count itself; using up the item is left to the
 * controller.
 */
#include "combat/race_hud_items.h"

#include <algorithm>
#include <string>

#include "combat/store_item_controller.h"
#include "common/prefs.h"
#include "hud/in_game_gui.h"
#include "platform/base/log.h"
#include "platform/ui/text.h"

namespace zd {
namespace {

// An unset label is skipped, so a HUD may leave out counters.
void show(const Ref<Text>& label, int count) {
    if (Text* t = label.get()) t->text = std::to_string(count);
}

}  // namespace

void RaceHudItems::describe(Describe<RaceHudItems>& d) {
    d.ZD_FIELD(total_air_strikes)
        .ZD_FIELD(total_medic_packs)
        .ZD_FIELD(total_shields)
        .ZD_FIELD(total_rocket_pack)
        .ZD_FIELD(total_grenade_packs)
        .ZD_FIELD(rocket_remaining)
        .ZD_FIELD(store_controller)
        .ZD_FIELD(air_strikes_text)
        .ZD_FIELD(medic_packs_text)
        .ZD_FIELD(grenades_text)
        .ZD_FIELD(rockets_text)
        .ZD_OP(air_strike_pressed)
        .ZD_OP(rocket_launcher_used)
        .ZD_OP(medi_kit_pressed)
        .ZD_OP(grenade_pressed)
        .ZD_OP(set_item_values)
        .ZD_OP(set_items_gui_values)
        .ZD_OP(refresh_values)
        .ZD_OP(check_for_rockets);
}

void RaceHudItems::start() {
    // A controller that is already set is kept; otherwise the one on the same object is used.
    if (!store_controller.get())
        store_controller = ref(object().get_component<store_item_controller>());
    set_item_values();
}

void RaceHudItems::air_strike_pressed() {
    // Read afresh, so that a count saved since the last press decides.
    total_air_strikes = prefs::get_int(engine(), saved::air_strike_count);
    show_counts();
    if (total_air_strikes <= 0) {
        open_item_store();
        return;
    }
    if (auto* items = store_controller.get()) items->bombard_enemies();
}

void RaceHudItems::rocket_launcher_used() {
    if (auto* items = store_controller.get()) items->bombard_enemies();
}

void RaceHudItems::medi_kit_pressed() {
    total_medic_packs = prefs::get_int(engine(), saved::medic_pack_count);
    show_counts();
    if (total_medic_packs <= 0) {
        open_item_store();
        return;
    }
    if (auto* items = store_controller.get()) items->use_medic_kit();
}

void RaceHudItems::grenade_pressed() {
    total_grenade_packs = prefs::get_int(engine(), saved::grenade_count);
    show_counts();
    if (total_grenade_packs <= 0) {
        open_item_store();
        return;
    }
    if (auto* items = store_controller.get()) items->consume_grenade();
}

// Only air strikes are read from the saved values; the other labels repeat their fields until a
// press or set_items_gui_values changes them.
void RaceHudItems::set_item_values() {
    total_air_strikes = prefs::get_int(engine(), saved::air_strike_count);
    show_counts();
}

void RaceHudItems::set_items_gui_values(int air_strikes, int medic_packs, int shields, int rockets,
                                        int grenades) {
    total_air_strikes = air_strikes;
    total_medic_packs = medic_packs;
    total_shields = shields;
    total_rocket_pack = rockets;
    total_grenade_packs = grenades;
    show_counts();
}

void RaceHudItems::refresh_values() {
    if (auto* items = store_controller.get()) items->calculate_variable_values();
}

void RaceHudItems::check_for_rockets() {
    // The local saved does not hide the namespace: a name before :: is looked up among namespaces
    // and types only.
    const int saved = prefs::get_int(engine(), saved::saved_missiles);
    log_debug("saved_missiles " + std::to_string(saved));
    // Lowers the saved count but never raises it: saved 5 with 3 remaining stores 3, saved 2
    // stores 2. rocket_remaining has to be set first, as its default 0 would store 0.
    prefs::set_int(engine(), saved::saved_missiles, std::min(saved, rocket_remaining));
}

void RaceHudItems::open_item_store() {
    if (auto* hud = object().get_component<InGameGUI>())
        if (Object* store = hud->store_panel.get()) store->set_active(true);
}

void RaceHudItems::show_counts() {
    show(air_strikes_text, total_air_strikes);
    show(medic_packs_text, total_medic_packs);
    show(grenades_text, total_grenade_packs);
    show(rockets_text, total_rocket_pack);
}

}  // namespace zd
