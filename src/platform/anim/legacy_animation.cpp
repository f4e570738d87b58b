/*
 * Plays one clip at a time on an object, with a second playhead for a clip being faded out. Both
 * play and cross_fade look up the clip and hand it to begin, which sets the playheads and raises
 * starts_. Each late_update then advances time, sends the due events, samples the clips and
 * applies the pose.
 */
#include "platform/anim/legacy_animation.h"

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace zd {
namespace {

bool has_name(const Asset<AnimationClip>& a, std::string_view name) {
    if (!a) return false;
    if (a.name == name) return true;
    const auto slash = a.name.rfind('/');
    return slash != std::string::npos && std::string_view(a.name).substr(slash + 1) == name;
}

}  // namespace

void LegacyAnimation::describe(Describe<LegacyAnimation>& d) {
    d.ZD_FIELD(clip)
        .ZD_FIELD(clips)
        .ZD_FIELD(play_automatically)
        .ZD_OP(play)
        .ZD_OP(cross_fade)
        .ZD_OP(stop);
}

bool LegacyAnimation::play(const std::string& name) {
    auto next = find_clip(name);
    if (!next) {
        log_warning("LegacyAnimation on \"" + object().path() + "\": no clip \"" + name + "\"");
        return false;
    }
    begin(std::move(next), 0);
    return true;
}

void LegacyAnimation::cross_fade(const std::string& name, float seconds) {
    auto next = find_clip(name);
    if (!next) {
        log_warning("LegacyAnimation on \"" + object().path() + "\": no clip \"" + name + "\"");
        return;
    }
    // Without this, asking for the same clip every frame would restart both the clip and the fade.
    if (playing_ && current_.clip() == next.get()) return;
    begin(std::move(next), seconds);
}

void LegacyAnimation::stop() {
    // current_ keeps its clip and time, so a later cross_fade still blends out of the stopped
    // clip.
    playing_ = false;
    previous_.start(nullptr);
}

bool LegacyAnimation::is_playing() const {
    return playing_;
}

bool LegacyAnimation::is_playing(std::string_view name) const {
    // An unknown name gives null, which the middle test keeps from matching a playhead without a
    // clip.
    return playing_ && current_.clip() && current_.clip() == find_clip(name).get();
}

std::shared_ptr<const AnimationClip> LegacyAnimation::find_clip(std::string_view name) const {
    if (name.empty() || has_name(clip, name)) return clip.ptr;
    for (const auto& c : clips)
        if (has_name(c, name)) return c.ptr;
    return nullptr;
}

void LegacyAnimation::begin(std::shared_ptr<const AnimationClip> next, float fade_seconds) {
    // A fade length above zero is also what makes the division in late_update valid.
    if (fade_seconds > 0 && current_.clip()) {
        previous_ = current_;
        fade_seconds_ = fade_seconds;
        fade_elapsed_ = 0;
    } else {
        previous_.start(nullptr);
    }
    current_.start(std::move(next));
    playing_ = true;
    ++starts_;
}

void LegacyAnimation::on_enable() {
    if (play_automatically && clip) begin(clip.ptr, 0);
}

void LegacyAnimation::late_update() {
    if (!playing_) return;
    const float dt = engine().time().delta_time;
    // An event may start another clip or disable this component. Either ends this update before
    // sampling, so a newly started clip is first shown on the next one.
    const std::uint64_t start = starts_;
    current_.advance(dt, [&](const ClipEvent& event) {
        send_clip_event(object(), event);
        return starts_ == start && active_and_enabled();
    });
    if (starts_ != start || !active_and_enabled()) return;

    sample_clip(*current_.clip(), current_.clip_time(), object(), pose_);
    if (previous_.clip()) {
        // The clip fading out keeps moving, its events silent.
        previous_.advance(dt, [](const ClipEvent&) { return true; });
        fade_elapsed_ += dt;
        if (fade_elapsed_ >= fade_seconds_) previous_.start(nullptr);
    }
    if (previous_.clip()) {
        sample_clip(*previous_.clip(), previous_.clip_time(), object(), previous_pose_);
        // With a fade of 0.5 s and 0.2 s elapsed the weight is 0.4. It stays below 1, because a
        // completed fade has already dropped previous_.
        blend_poses(previous_pose_, pose_, fade_elapsed_ / fade_seconds_, blended_);
        apply_pose(blended_);
    } else {
        apply_pose(pose_);
    }
    // Tested after the pose is applied, so the end pose is shown; a running fade keeps playback
    // going until it completes.
    if (current_.finished() && !previous_.clip()) playing_ = false;
}

}  // namespace zd
