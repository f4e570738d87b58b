/*
 * Refreshes the race gauges once a frame from the player's car, which is found through the object
 * tagged "gamestarter". late_update first decides whether the panel shows, then hands the speed,
 * the two cars and the nitro reserve to one method each. The speed and place methods remember what
 * they last showed, so their texts are built and translated again only when a rounded value
 * changes.
 */
#include "hud/race_gauges.h"

#include <algorithm>
#include <cmath>

#include "platform/core/translator.h"
#include "platform/text/bidi.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/game_manager.h"
#include "race/game_starter.h"
#include "race/vehicle_level_script.h"

namespace zd {
namespace {

// Null when the tag, the script or the win position is missing; show_places then hides its two
// texts.
Object* finish_of(Engine& engine) {
    if (Object* level = engine.find_with_tag("Car_Level"))
        if (auto* script = level->get_component<Vehicle_LevelScript>())
            return script->Level_Win_Position.get();
    return nullptr;
}

// Once the begin flag is set, a scene without the in-game GUI or its GameManager counts as
// running, since nothing there can report an end.
bool race_running(Engine& engine) {
    if (!engine.run_wide<game_starter>().is_Race_Begin) return false;
    if (Object* hud = engine.find_with_tag("ingamegui"))
        if (auto* gm = hud->get_component<GameManager>()) return !gm->is_game_ended();
    return true;
}

}  // namespace

void RaceGauges::late_update() {
    Object* starter = engine().find_with_tag("gamestarter");
    auto* gs = starter ? starter->get_component<game_starter>() : nullptr;
    Object* player = gs ? gs->Player_Car.get() : nullptr;
    const bool on = player && race_running(engine());
    // Switched only on a change, and before the return below, so the panel also hides when the
    // race ends or the player's car is gone.
    if (Object* p = panel.get(); p && p->active_self() != on) p->set_active(on);
    if (!on) return;
    auto* car = player->get_component<VehicleController>();
    if (!car) return;
    show_speed(car->speed_kmh());
    show_places(*player, engine().find_with_tag("AI_Car"));
    show_nitro(car->nitrous_reserve);
}

void RaceGauges::show_speed(float kmh) {
    const int speed = static_cast<int>(std::lround(std::max(kmh, 0.0f)));
    // Full scale is a fill of 0.75: with dial_top at 320, 160 km/h gives 0.5 * 0.75 = 0.375. The
    // dial follows the unrounded speed, so it is set before the check that spares the texts.
    if (Image* dial = speed_dial.get()) dial->fill_amount = std::clamp(kmh / dial_top, 0.0f, 1.0f) * 0.75f;
    // shown_speed_ starts at -1, which a speed of 0 or more cannot equal, so the first pass writes
    // both texts.
    if (speed == shown_speed_) return;
    shown_speed_ = speed;
    set(speed_text, std::to_string(speed));
    set(unit_text, translated(engine(), "KM/H"));
}

// Whoever is nearer the finish line leads; the gap is the difference of the two distances.
void RaceGauges::show_places(Object& player, Object* opponent) {
    Object* finish = finish_of(engine());
    const bool racing = opponent && finish && opponent->active_in_hierarchy();
    if (Object* o = position_text.get() ? &position_text.get()->object() : nullptr)
        if (o->active_self() != racing) o->set_active(racing);
    if (Object* o = gap_text.get() ? &gap_text.get()->object() : nullptr)
        if (o->active_self() != racing) o->set_active(racing);
    if (!racing) return;
    // Straight-line distances, not distances along the track. With 120.4 m left for the player and
    // 150 m for the opponent, the place is 1 and the gap of 29.6 rounds to 30. A tie puts the
    // player first.
    const float mine = glm::length(finish->position() - player.position());
    const float theirs = glm::length(finish->position() - opponent->position());
    const int place = mine <= theirs ? 1 : 2;
    const int gap = static_cast<int>(std::lround(std::abs(theirs - mine)));
    if (place == shown_place_ && gap == shown_gap_) return;
    // Compared before shown_place_ is overwritten, so a change of the gap alone does not write the
    // place again.
    if (place != shown_place_) set(position_text, translated(engine(), place == 1 ? "1ST" : "2ND"));
    shown_place_ = place;
    shown_gap_ = gap;
    const std::string unit = translated(engine(), "M");
    const std::string side = translated(engine(), place == 1 ? "AHEAD" : "BEHIND");
    // Right-to-left words come shaped in visual order, so the line is laid out from the right
    // by hand: read from the right it says the number, the unit, then ahead or behind.
    const std::string number = std::to_string(gap);
    set(gap_text, text::has_rtl(side) ? side + " " + unit + " " + number
                                      : number + " " + unit + " " + side);
}

void RaceGauges::show_nitro(float reserve) {
    // The largest reserve seen so far counts as a full bar: after a peak of 10, a reserve of 4
    // fills 0.4. Until a reserve above 0 is seen the bar stays empty, which also avoids a division
    // by zero.
    full_nitro_ = std::max(full_nitro_, reserve);
    if (Image* bar = nitro_bar.get())
        bar->fill_amount = full_nitro_ > 0 ? std::clamp(reserve / full_nitro_, 0.0f, 1.0f) : 0.0f;
    // Only an empty label gets the word, so a text from the scene stays.
    if (Text* t = nitro_text.get(); t && t->text.empty()) t->text = translated(engine(), "NITRO");
}

void RaceGauges::set(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get(); t && t->text != value) t->text = value;
}

}  // namespace zd
