#include "audio/car_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/audio_volume.h"
#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {
namespace {

// Where each gear ends (km/h); past the last one the revs stay at the top.
constexpr std::array<float, 6> kGearTops{45, 85, 130, 185, 250, 340};

}  // namespace

CarSounds::Revs CarSounds::revs_at(float speed_kmh) {
    const float speed = std::max(speed_kmh, 0.0f);
    float bottom = 0;
    for (int gear = 0; gear < static_cast<int>(kGearTops.size()); ++gear) {
        const float top = kGearTops[gear];
        if (speed < top || gear + 1 == static_cast<int>(kGearTops.size())) {
            // After a change the revs drop to a third, not to idle.
            const float within = std::clamp((speed - bottom) / (top - bottom), 0.0f, 1.0f);
            return {gear + 1, gear == 0 ? within : 0.35f + 0.65f * within};
        }
        bottom = top;
    }
    return {static_cast<int>(kGearTops.size()), 1};
}

float CarSounds::engine_pitch(const Revs& r) {
    // Each higher gear sits a little higher, so the whole run climbs as the car speeds up.
    return 0.7f + 1.5f * r.revs + 0.08f * static_cast<float>(r.gear - 1);
}

void CarSounds::start() {
    for (const Ref<AudioSource>* s : {&engine_source, &squeal, &wind, &nitro})
        if (AudioSource* source = s->get()) {
            source->set_loop(true);
            source->set_volume(0);
        }
}

void CarSounds::late_update() {
    auto* v = object().get_component<VehicleController>();
    if (!v) return;
    const float speed = v->speed_kmh();
    const float load = std::clamp(std::abs(v->gas), 0.0f, 1.0f);
    const Revs revs = revs_at(speed);
    const float running = v->engine_on() ? 1.0f : 0.0f;
    level(engine_source, running * (0.35f + 0.3f * load + 0.2f * revs.revs), engine_pitch(revs));
    level(squeal, std::clamp((v->slide() - 0.3f) / 0.5f, 0.0f, 1.0f) * 0.7f,
          0.9f + 0.2f * std::min(speed / 150.0f, 1.0f));
    const float wind_share = std::clamp((speed - 25.0f) / 250.0f, 0.0f, 1.0f);
    level(wind, 0.8f * std::pow(wind_share, 1.4f), 0.8f + 0.6f * wind_share);
    // The nitro fades in and out over a few frames instead of clicking on and off.
    nitro_level_ += ((v->boosting() ? 1.0f : 0.0f) - nitro_level_) * 0.25f;
    level(nitro, 0.9f * nitro_level_, 0.9f + 0.2f * nitro_level_);
    if (v->landings() != landings_seen_) {
        landings_seen_ = v->landings();
        if (AudioSource* source = thump.get();
            source && thump_clip.get() && !sound_is_off(engine()))
            source->play_one_shot(thump_clip, std::clamp(v->last_flight() / 1.2f, 0.4f, 1.0f));
    }
}

// With the sound setting at 0 the loops stop, so nothing at all is played; they start again
// when the player turns the sound back up.
void CarSounds::level(const Ref<AudioSource>& source, float volume, float pitch) {
    AudioSource* s = source.get();
    if (!s) return;
    if (sound_is_off(engine())) {
        if (s->is_playing()) s->stop();
        return;
    }
    s->set_volume(std::clamp(volume, 0.0f, 1.0f) * engine().run_wide<GameManager1>().sound_volume);
    s->set_pitch(pitch);
    if (!s->is_playing()) s->play();
}

}  // namespace zd
