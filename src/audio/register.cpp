/*
 * Adds the seven sound component types to the shared type registry in one call; a new sound
 * component needs its header and its own line here to join them.
 */
#include "audio/register.h"

#include "audio/audio_change.h"
#include "audio/audio_sources_collector.h"
#include "audio/audio_volume.h"
#include "audio/car_sounds.h"
#include "audio/ingame_music.h"
#include "audio/interactive_sound_player.h"
#include "audio/play_btn_sound.h"

namespace zd {

void register_game_audio_types() {
    auto& r = TypeRegistry::instance();
    r.add<interactive_sound_player>();
    r.add<ingame_music>();
    r.add<play_btn_Sound>();
    r.add<AudioVolume>();
    r.add<CarSounds>();
    r.add<audioChange>();
    r.add<AudioSourcesCollector>();
}

}  // namespace zd
