/*
 * Loads the level's best run once at start, builds a look-alike of the car that drove it, and then
 * poses it on request. If a check in start fails, shown stays false and show_step does nothing.
 * The ghost keeps no clock of its own: a caller names the step.
 */
#include "replay/ghost_car.h"

#include <algorithm>

#include "race/game_starter.h"
#include "replay/ghost_store.h"

namespace zd {

void GhostCar::describe(Describe<GhostCar>& d) {
    d.ZD_FIELD(material)
        .ZD_FIELD(layer)
        .ZD_FIELD(shown)
        .ZD_FIELD(step)
        .ZD_FIELD(best_seconds)
        .ZD_OP(hide);
}

void GhostCar::start() {
    if (!replay::ghosts_enabled(engine())) return;
    Object* o = engine().find_with_tag("gamestarter");
    auto* starter = o ? o->get_component<game_starter>() : nullptr;
    if (!starter) return;
    auto run = replay::load_best_run(engine(), starter->level_no);
    if (!run) return;
    // A negative car number becomes a huge unsigned one, so the upper bound refuses it too.
    const auto car_number = static_cast<std::size_t>(run->car);
    if (car_number == 0 || car_number >= starter->players.size()) return;
    visual_ = replay::build_car_visual(engine(), starter->players[car_number], layer, material);
    if (!visual_.root) return;
    visual_.root->set_name("GhostCar");
    visual_.root->set_parent(&object(), false);
    run_ = std::move(*run);
    best_seconds = run_.finish_seconds();
    shown = true;
    show_step(0);
}

void GhostCar::show_step(int s) {
    if (!shown || run_.frames.empty()) return;
    // Past the end the last pose holds: with 500 frames, step 620 shows frame 499.
    step = std::clamp(s, 0, int(run_.frames.size()) - 1);
    replay::apply_pose(visual_, run_.frames[std::size_t(step)]);
}

void GhostCar::hide() {
    shown = false;
    if (visual_.root) visual_.root->set_active(false);
}

}  // namespace zd
