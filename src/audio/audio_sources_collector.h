#pragma once
// The race's audio pause: deactivating every object tagged "All_Audio_Sources" stops their
// sounds and their components' timed sequences; resuming brings exactly those objects back.

#include <vector>

#include "platform/core/engine.h"

namespace zd {

class AudioSourcesCollector : public Behaviour {
    ZD_COMPONENT(AudioSourcesCollector, Behaviour)
public:
    static void describe(Describe<AudioSourcesCollector>& d);

    std::vector<Ref<Object>> objects;  // whose volume Update_AudioPause re-applies
    std::vector<Ref<Object>> all;      // what the last mute_em_all deactivated

    void Add_Object(Ref<Object> object) { objects.push_back(std::move(object)); }
    void Update_AudioPause();
    void mute_em_all();
    void UnMute_em_all();
};

}  // namespace zd
