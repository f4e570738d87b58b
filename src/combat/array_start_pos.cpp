/*
 * Moves tagged objects onto the level's start spots by copying position and rotation. The player
 * is placed in awake and again in start; the flying object is placed in start only, and only on a
 * fly level.
 */
#include "combat/array_start_pos.h"

#include "common/prefs.h"
#include "platform/base/log.h"

namespace zd {
namespace {

void put_at(Object* o, const Object* spot) {
    if (!o || !spot) return;
    o->set_position(spot->position());
    o->set_rotation(spot->rotation());
}

}  // namespace

void array_start_pos::describe(Describe<array_start_pos>& d) {
    d.ZD_FIELD(player_start_pos)
        .ZD_FIELD(player_fly_start_pos)
        .ZD_FIELD(isFlyLevel);
}

void array_start_pos::awake() {
    prefs::set_int(engine(), saved::TankExplosives, 0);
    place_player();
}

void array_start_pos::start() {
    if (!isFlyLevel) {
        place_player();
        return;
    }
    Object* flyer = engine().find_with_tag("player_fly");
    if (!flyer) log_debug("Flying Robot not fouund!");
    if (!player_fly_start_pos.get()) log_debug("pos not fouund!");
    // Without the flyer or its spot the second placement of the player is skipped too, leaving the
    // one from awake.
    if (!flyer || !player_fly_start_pos.get()) return;
    put_at(flyer, player_fly_start_pos.get());
    place_player();
}

void array_start_pos::place_player() {
    put_at(engine().find_with_tag("Player"), player_start_pos.get());
}

}  // namespace zd
