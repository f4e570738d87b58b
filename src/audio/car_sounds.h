#pragma once
// A car's running sounds: the engine pitched by its revs through the gears and louder under
// load, tyre squeal while the rear slides, wind rising with speed, the nitro's roar and a
// thump on landing. Each plays on its own audio source (a child object); every volume is the
// sound setting times the sound's own level, so the setting silences them like any sound.

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace zd {

class VehicleController;

class CarSounds : public Behaviour {
    ZD_COMPONENT(CarSounds, Behaviour)
public:
    static void describe(Describe<CarSounds>& d) {
        d.field("engine", &CarSounds::engine_source)
            .ZD_FIELD(squeal)
            .ZD_FIELD(wind)
            .ZD_FIELD(nitro)
            .ZD_FIELD(thump)
            .field("thumpClip", &CarSounds::thump_clip);
    }

    Ref<AudioSource> engine_source;
    Ref<AudioSource> squeal;
    Ref<AudioSource> wind;
    Ref<AudioSource> nitro;
    Ref<AudioSource> thump;  // one-shots
    ClipAsset thump_clip;

    // The engine's revs, 0 at idle to 1 at the change-up, in the gear the speed puts it in.
    struct Revs {
        int gear;
        float revs;
    };
    static Revs revs_at(float speed_kmh);
    // Playback rate of the engine loop (recorded at idle revs) for these revs.
    static float engine_pitch(const Revs& r);

    void start() override;
    void late_update() override;

private:
    void level(const Ref<AudioSource>& source, float volume, float pitch = 1);

    int landings_seen_ = 0;
    float nitro_level_ = 0;
};

}  // namespace zd
