#pragma once
// The race's item counter, on the race HUD object: the saved counts of air strikes, med kits,
// grenades and shields, consumed by the HUD's item buttons and shown on the HUD.

#include "common/ports/item_counts.h"
#include "platform/core/engine.h"

namespace zd {

class RaceHudItems;

class store_item_controller : public Behaviour, public ItemCounts {
    ZD_COMPONENT(store_item_controller, Behaviour)
public:
    static void describe(Describe<store_item_controller>& d);

    int air_strike_count = 0;
    int medic_pack_count = 0;
    int grenade_count = 0;
    int shield_count = 0;
    int rocket_count = 0;  // never loaded: only scene data sets it
    Ref<Object> player;
    Ref<RaceHudItems> gui_script;

    void start() override;

    void bombard_enemies();
    void consume_air_strike();
    void consume_grenade();
    void use_medic_kit();
    void calculate_variable_values() override;
    void set_gui_values();

private:
    void load_counts();
};

}  // namespace zd
