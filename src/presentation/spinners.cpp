/*
 * Turns props and the sky a step each frame, and stops spinning props. The two prop behaviours add
 * a turn to their object's current rotation, while the sky's angle is worked out anew from the
 * game clock. The stop runs as a sequence beside them and acts on the rotate component of its own
 * object.
 */
#include "presentation/spinners.h"

#include <optional>

#include "platform/base/log.h"
#include "platform/render_scene/render_settings.h"

namespace zd::presentation {
namespace {

constexpr float kMaxSkySpeed = 3.5f;

// Degrees about the object's own axes for one frame, or none for an unknown axis text.
std::optional<Vec3> turn_for(std::string_view axis, float speed, float frame_time) {
    const float per_second = speed * frame_time;
    if (axis == "y") return Vec3(0, speed, 0);
    if (axis == "x") return Vec3(per_second, 0, 0);
    if (axis == "-x") return Vec3(-per_second, 0, 0);
    if (axis == "z") return Vec3(0, 0, per_second);
    if (axis == "-z") return Vec3(0, 0, -per_second);
    return std::nullopt;
}

}  // namespace

void rotate::describe(Describe<rotate>& d) {
    d.ZD_FIELD(rotate_along).ZD_FIELD(speed);
}

void rotate::update() {
    if (auto turn = turn_for(rotate_along, speed, engine().time().delta_time))
        object().rotate(*turn);
    else
        log_info("please! check your cordinate for rotating for " + object().name());
}

void turntable::describe(Describe<turntable>& d) {
    d.ZD_FIELD(degrees_per_second);
}

void turntable::update() {
    object().rotate(Vec3(0, degrees_per_second * engine().time().delta_time, 0));
}

void Disable_Component_After::on_enable() {
    stop_sequences();  // one watch, however often the component is switched on
    start_sequence(watch());
}

Sequence Disable_Component_After::watch() {
    // The loop has no end of its own, so a rotate that is switched on again later is switched off
    // at the next check. The wait comes first, which lets the prop spin for about a second.
    while (true) {
        co_await wait_seconds(1);
        if (auto* spinner = object().get_component<rotate>(); spinner && spinner->enabled())
            spinner->set_enabled(false);
    }
}

void sky_box_rotation::describe(Describe<sky_box_rotation>& d) {
    d.ZD_FIELD(speed);
}

void sky_box_rotation::start() {
    // The draw replaces any speed given in scene data.
    speed = engine().random().float_range(-kMaxSkySpeed, kMaxSkySpeed);
    auto* settings = engine().service<RenderSettings>();
    // Without a sky, sky_ stays null and update does nothing.
    if (!settings || !settings->skybox) return;
    sky_ = std::make_shared<MaterialAsset>(*settings->skybox.ptr);
    settings->skybox.ptr = sky_;
}

void sky_box_rotation::update() {
    // Setting the whole angle avoids summing up rounding errors: at speed 2, a clock of 90 s gives
    // 180 degrees.
    if (sky_)
        sky_->material.set_float("_Rotation",
                                 static_cast<float>(engine().time().game_clock) * speed);
}

}  // namespace zd::presentation
