/*
 * Adds the component types of the race items, weapons and effects to the one shared registry.
 */
#include "combat/register.h"

#include "combat/array_start_pos.h"
#include "combat/beam.h"
#include "combat/bullets.h"
#include "combat/car_gun.h"
#include "combat/race_effects.h"
#include "combat/race_hud_items.h"
#include "combat/slow_motion_cue.h"
#include "combat/store_item_controller.h"

namespace zd {

// Lookups by type name, such as component_named in common/calls.cpp, find a component only after
// its type is added here.
void register_combat_types() {
    auto& r = TypeRegistry::instance();
    r.add<enemy_weapon_controller>();
    r.add<enemy_bullet_mover>();
    r.add<GoForwardDirection>();
    r.add<store_item_controller>();
    r.add<RaceHudItems>();
    r.add<Beam>();
    r.add<BeamController>();
    r.add<woodenBoxSpawn>();
    r.add<ScatterParts>();
    r.add<SlowMotion>();
    r.add<SlowMotionCue>();
    r.add<array_start_pos>();
}

}  // namespace zd
