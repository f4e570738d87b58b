#include "presentation/minimap_cam_script.h"

#include "platform/render_scene/render_settings.h"

namespace zd::presentation {

void Minimap_Cam_Script::describe(Describe<Minimap_Cam_Script>& d) {
    d.ZD_FIELD(player_obj)
        .ZD_FIELD(doWeHaveFogInScene);
}

void Minimap_Cam_Script::start() {
    if (const auto* settings = engine().service<RenderSettings>())
        doWeHaveFogInScene = settings->fog.enabled;
}

void Minimap_Cam_Script::late_update() {
    // A car set in the scene data is followed until it is gone; else the race's player car.
    const Object* car = player_obj.raw() ? player_obj.get() : player_car();
    if (!car) return;
    const Vec3 p = car->position();
    object().set_position({p.x, p.y + kHeight, p.z});
    object().set_euler({90, car->euler().y, 0});
}

// The race spawns the player's car after the scene is built, and again on a revive, so a map
// placed in the scene follows whichever car carries the object tagged "Player".
const Object* Minimap_Cam_Script::player_car() {
    if (!race_car_) {
        Object* car = engine().find_with_tag("Player");
        while (car && car->parent()) car = car->parent();
        race_car_ = ref(car);
    }
    return race_car_.get();
}

void Minimap_Cam_Script::on_pre_render() {
    if (auto* settings = engine().service<RenderSettings>()) settings->fog.enabled = false;
}

void Minimap_Cam_Script::on_post_render() {
    if (auto* settings = engine().service<RenderSettings>())
        settings->fog.enabled = doWeHaveFogInScene;
}

}  // namespace zd::presentation
