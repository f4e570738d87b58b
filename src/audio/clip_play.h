#pragma once
// The game's sound players reach their audio source through a reference that may be empty or
// point at a destroyed source: such a call, like one with a missing clip, plays nothing.

#include <vector>

#include "platform/audio/audio_source.h"

namespace zd {

inline void one_shot(const Ref<AudioSource>& source, const ClipAsset& clip, float scale = 1) {
    if (AudioSource* s = source.get()) s->play_one_shot(clip, scale);
}

// A clip drawn uniformly from the whole list; null when the list is empty.
inline const ClipAsset* random_clip(Engine& engine, const std::vector<ClipAsset>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[static_cast<std::size_t>(
        engine.random().int_range(0, static_cast<int>(clips.size())))];
}

}  // namespace zd
