#include "presentation/minimap_cam_script.h"

#include "platform/render_scene/render_settings.h"

namespace zd::presentation {

void Minimap_Cam_Script::describe(Describe<Minimap_Cam_Script>& d) {
    d.field("player_obj", &Minimap_Cam_Script::player_obj)
        .field("doWeHaveFogInScene", &Minimap_Cam_Script::doWeHaveFogInScene);
}

void Minimap_Cam_Script::start() {
    if (const auto* settings = engine().service<RenderSettings>())
        doWeHaveFogInScene = settings->fog.enabled;
}

void Minimap_Cam_Script::late_update() {
    const Object* car = player_obj.get();
    if (!car) return;
    const Vec3 p = car->position();
    object().set_position({p.x, p.y + kHeight, p.z});
    object().set_euler({90, car->euler().y, 0});
}

void Minimap_Cam_Script::on_pre_render() {
    if (auto* settings = engine().service<RenderSettings>()) settings->fog.enabled = false;
}

void Minimap_Cam_Script::on_post_render() {
    if (auto* settings = engine().service<RenderSettings>())
        settings->fog.enabled = doWeHaveFogInScene;
}

}  // namespace zd::presentation
