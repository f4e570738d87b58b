#pragma once
// Where a clip is in its playback, and which of its key-frame events are due. Each event fires
// once per pass of the clip, in time order, however long the frame that passes it.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/anim/clip.h"

namespace zd {

class Object;

class Playhead {
public:
    // Called for each event passed; returning false stops the advance at once (the receiver
    // changed what is playing).
    using Fire = std::function<bool(const ClipEvent&)>;

    // Back to the start of `clip` (null: nothing, for a state without a clip).
    void start(std::shared_ptr<const AnimationClip> clip);
    // Moves on by `seconds` of clip time. Returns the number of passes completed (for a clip
    // that does not loop: 1 on the advance that reaches its end).
    int advance(double seconds, const Fire& fire);

    const AnimationClip* clip() const { return clip_.get(); }
    double clip_time() const;       // within [0, length]
    float normalized_time() const;  // passes as the whole part; beyond 1 after a one-shot end
    bool finished() const;          // a clip that does not loop has reached its end

private:
    bool fire_until(double clip_time, const Fire& fire);

    std::shared_ptr<const AnimationClip> clip_;
    double time_ = 0;        // since the start, over all passes
    std::int64_t pass_ = 0;  // passes completed
    std::size_t next_event_ = 0;
};

// Delivers an event to every component of `target` that declares its operation.
void send_clip_event(Object& target, const ClipEvent& event);

}  // namespace zd
