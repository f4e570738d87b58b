/*
 * Builds the values the automation driver reports about sound: one from an object's live audio
 * source, one from a mixer play record. An object without a source raises an error.
 */
#include "platform/audio/audio_driver.h"

#include "platform/audio/audio_source.h"

namespace zd {

Value audio_state(Object& object) {
    const AudioSource* source = object.get_component<AudioSource>();
    if (!source) throw NoAudioSource("\"" + object.path() + "\" has no AudioSource");
    // Stays null when the source has no clip, so the report carries the "clip" key either way.
    Value clip = nullptr;
    if (source->clip())
        clip = Value{{"name", source->clip()->name}, {"length", source->clip_length()}};
    return Value{{"volume", source->volume()},
                 {"mute", source->mute()},
                 {"playing", source->is_playing()},
                 {"clip", std::move(clip)}};
}

Value sound_record(const audio::PlayRecord& record) {
    return Value{{"path", record.source},
                 {"clip", record.clip},
                 {"length", record.length},
                 {"scale", record.scale}};
}

}  // namespace zd
