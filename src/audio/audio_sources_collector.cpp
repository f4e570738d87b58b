/*
 * Pauses and resumes sound by switching whole objects off and on: mute_em_all records what it
 * deactivates in all, and UnMute_em_all works from that record.
 */
#include "audio/audio_sources_collector.h"

#include "audio/audio_volume.h"

namespace zd {

void AudioSourcesCollector::describe(Describe<AudioSourcesCollector>& d) {
    d.ZD_FIELD(objects)
        .ZD_FIELD(all)
        .ZD_OP(Add_Object)
        .ZD_OP(Update_AudioPause)
        .ZD_OP(mute_em_all)
        .ZD_OP(UnMute_em_all);
}

void AudioSourcesCollector::Update_AudioPause() {
    for (const Ref<Object>& entry : objects)
        if (Object* o = entry.get())
            if (auto* volume = o->get_component<AudioVolume>()) volume->update_value();
}

void AudioSourcesCollector::mute_em_all() {
    // Only active objects are found, so what was already off stays off after the resume.
    const std::vector<Object*> found = engine().find_all_with_tag("All_Audio_Sources");
    // The list is rebuilt on each mute, so a resume does not wake objects left over from an
    // earlier pause.
    all.clear();
    for (Object* o : found) all.push_back(ref(o));
    for (const Ref<Object>& entry : all)
        if (Object* o = entry.get()) o->set_active(false);
}

void AudioSourcesCollector::UnMute_em_all() {
    // An object destroyed during the pause yields null here and is skipped.
    for (const Ref<Object>& entry : all)
        if (Object* o = entry.get()) o->set_active(true);
}

}  // namespace zd
