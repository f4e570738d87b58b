/*
 * Makes the audio components known to the shared type registry, then registers the sound clip
 * loader.
 */
#include "platform/audio/register.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_asset.h"

namespace zd {

void register_audio_types() {
    auto& r = TypeRegistry::instance();
    r.add<AudioSource>();
    r.add<AudioListener>();
    register_sound_clip_loader();
}

}  // namespace zd
