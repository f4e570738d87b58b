#pragma once
// What a source was asked to play, as the automation driver and tests see it.

#include <functional>
#include <string>

namespace zd::audio {

enum class PlayKind { play, one_shot };

struct PlayRecord {
    std::string source;  // the name the source was added with (its object path)
    std::string clip;
    double length = 0;  // seconds
    float scale = 1;    // one-shot volume scale; 1 for play
    PlayKind kind = PlayKind::play;
    bool loop = false;
    float volume = 1;    // the source's volume at that moment
    bool muted = false;  // muted sources still play, unheard
};

using PlayListener = std::function<void(const PlayRecord&)>;

}  // namespace zd::audio
