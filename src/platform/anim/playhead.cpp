#include "platform/anim/playhead.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"

namespace zd {
namespace {
constexpr double kEpsilon = 1e-6;  // frame times summed in floats land a hair short of a key
// A hitch that spans more loops than this fires the events of the first passes only.
constexpr int kMaxPassesPerAdvance = 64;
}  // namespace

void Playhead::start(std::shared_ptr<const AnimationClip> clip) {
    clip_ = std::move(clip);
    time_ = 0;
    pass_ = 0;
    next_event_ = 0;
}

int Playhead::advance(double seconds, const Fire& fire) {
    if (seconds < 0) seconds = 0;
    if (!clip_) {
        time_ += seconds;
        return 0;
    }
    const double length = clip_->length;
    const double end = time_ + seconds;
    if (!clip_->loop) {
        const bool reaches_end = time_ + kEpsilon < length && end + kEpsilon >= length;
        time_ = end;
        if (!fire_until(std::min(end, length), fire)) return 0;
        return reaches_end ? 1 : 0;
    }
    int completed = 0;
    while (end >= static_cast<double>(pass_ + 1) * length) {
        // The frame runs past the end of this pass: its last events, then the next pass.
        time_ = static_cast<double>(pass_ + 1) * length;
        if (!fire_until(length, fire)) return completed;
        ++pass_;
        next_event_ = 0;
        if (++completed == kMaxPassesPerAdvance) {
            pass_ = static_cast<std::int64_t>(std::floor(end / length));
            break;
        }
    }
    time_ = end;
    fire_until(clip_time(), fire);
    return completed;
}

bool Playhead::fire_until(double clip_time, const Fire& fire) {
    while (next_event_ < clip_->events.size() &&
           clip_->events[next_event_].time <= clip_time + kEpsilon) {
        // A copy: the receiver may replace or drop the clip.
        const ClipEvent event = clip_->events[next_event_++];
        if (!fire(event)) return false;
    }
    return true;
}

double Playhead::clip_time() const {
    if (!clip_) return 0;
    const double length = clip_->length;
    if (!clip_->loop) return std::min(time_, length);
    return std::clamp(time_ - static_cast<double>(pass_) * length, 0.0, length);
}

float Playhead::normalized_time() const {
    if (!clip_ || clip_->length <= 0) return 1;
    return static_cast<float>(time_ / clip_->length);
}

bool Playhead::finished() const {
    if (!clip_) return true;
    return !clip_->loop && time_ + kEpsilon >= clip_->length;
}

void send_clip_event(Object& target, const ClipEvent& event) {
    if (event.arg.is_null())
        target.send_message(event.op);
    else
        target.send_message(event.op, event.arg);
}

}  // namespace zd
