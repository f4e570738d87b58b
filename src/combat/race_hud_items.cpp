/*
 * Keeps the HUD's copy of the item counts and turns button presses into calls on
 * store_item_controller. For air strikes, med kits and grenades a press rereads the saved count,
 * redraws the labels, then either opens the store panel or asks the controller to consume one. The
 * controller spends from its own counts, saves the reduced one and hands all five back through
 * set_items_gui_values, which redraws again. The numbers held here serve display and the empty
 * check, not the spending itself.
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

void show(const Ref<Text>& label, int count) {
    if (Text* t = label.get()) t->text = std::to_string(count);
}

}  // namespace

void RaceHudItems::describe(Describe<RaceHudItems>& d) {
    d.field("total_air_strikes", &RaceHudItems::total_air_strikes)
        .field("total_medic_packs", &RaceHudItems::total_medic_packs)
        .field("total_shields", &RaceHudItems::total_shields)
        .field("total_rocket_pack", &RaceHudItems::total_rocket_pack)
        .field("total_grenade_packs", &RaceHudItems::total_grenade_packs)
        .field("rocket_remaining", &RaceHudItems::rocket_remaining)
        .field("store_controller", &RaceHudItems::store_controller)
        .field("air_strikes_text", &RaceHudItems::air_strikes_text)
        .field("medic_packs_text", &RaceHudItems::medic_packs_text)
        .field("grenades_text", &RaceHudItems::grenades_text)
        .field("rockets_text", &RaceHudItems::rockets_text)
        .op("air_strike_pressed", &RaceHudItems::air_strike_pressed)
        .op("rocket_launcher_used", &RaceHudItems::rocket_launcher_used)
        .op("medi_kit_pressed", &RaceHudItems::medi_kit_pressed)
        .op("grenade_pressed", &RaceHudItems::grenade_pressed)
        .op("set_item_values", &RaceHudItems::set_item_values)
        .op("set_items_gui_values", &RaceHudItems::set_items_gui_values)
        .op("refresh_values", &RaceHudItems::refresh_values)
        .op("check_for_rockets", &RaceHudItems::check_for_rockets);
}

void RaceHudItems::start() {
    // A controller set in advance is kept; otherwise the one on this same object is used. It may
    // still be null, which is why each use below checks it.
    if (!store_controller.get())
        store_controller = ref(object().get_component<store_item_controller>());
    set_item_values();
}

void RaceHudItems::air_strike_pressed() {
    total_air_strikes = prefs::get_int("air_strike_count");
    show_counts();
    // With 3 saved and loaded by the controller, the label shows 3 here, then the controller takes
    // one and pushes 2 back. With 0 the store opens and nothing is consumed.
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
    total_medic_packs = prefs::get_int("medic_pack_count");
    show_counts();
    if (total_medic_packs <= 0) {
        open_item_store();
        return;
    }
    // The controller spends nothing while it has no player object, so the count can stay the same
    // after a press.
    if (auto* items = store_controller.get()) items->use_medic_kit();
}

void RaceHudItems::grenade_pressed() {
    total_grenade_packs = prefs::get_int("grenade_count");
    show_counts();
    if (total_grenade_packs <= 0) {
        open_item_store();
        return;
    }
    if (auto* items = store_controller.get()) items->consume_grenade();
}

void RaceHudItems::set_item_values() {
    total_air_strikes = prefs::get_int("air_strike_count");
    show_counts();
}

void RaceHudItems::set_items_gui_values(int air_strikes, int medic_packs, int shields, int rockets,
                                        int grenades) {
    // Takes over the controller's counts as they are, without touching the saved values. The
    // shield count is stored but has no label in show_counts.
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
    const int saved = prefs::get_int("saved_missiles");
    log_debug("saved_missiles " + std::to_string(saved));
    // Lowers the saved number to rocket_remaining but never raises it: saved 5 with 2 remaining
    // writes 2, saved 1 with 2 remaining writes 1 again.
    prefs::set_int("saved_missiles", std::min(saved, rocket_remaining));
}

void RaceHudItems::open_item_store() {
    // The panel belongs to the InGameGUI on this same object; without that component or its panel
    // nothing opens.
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
