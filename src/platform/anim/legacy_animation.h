#pragma once
// LegacyAnimation: plays named clips directly, without a state machine, and cross-fades from
// one to the next. Clips are known by their asset name ("ui/panel_in") or its last part
// ("panel_in"). Runs on scaled time, like the rest of the scene.

#include <string>
#include <vector>

#include "platform/anim/playhead.h"
#include "platform/anim/pose.h"
#include "platform/core/component.h"

namespace zd {

class LegacyAnimation : public Behaviour {
    ZD_COMPONENT(LegacyAnimation, Behaviour)
public:
    static void describe(Describe<LegacyAnimation>& d);

    Asset<AnimationClip> clip;                // the default clip
    std::vector<Asset<AnimationClip>> clips;  // every other clip it can play
    bool play_automatically = true;           // the default clip starts on each activation

    // Starts a clip from its beginning ("": the default clip). False when there is no such clip.
    bool play(const std::string& name);
    // Blends from what is showing into the clip over `seconds`; a clip already playing goes on.
    void cross_fade(const std::string& name, float seconds);
    void stop();
    bool is_playing() const;
    bool is_playing(std::string_view name) const;

    void on_enable() override;
    void late_update() override;

private:
    std::shared_ptr<const AnimationClip> find_clip(std::string_view name) const;
    void begin(std::shared_ptr<const AnimationClip> next, float fade_seconds);

    Playhead current_;
    Playhead previous_;  // the clip faded out of, while a cross-fade runs
    float fade_seconds_ = 0;
    float fade_elapsed_ = 0;
    bool playing_ = false;
    std::uint64_t starts_ = 0;  // an event that starts another clip stops the rest
    Pose pose_, previous_pose_, blended_;
};

}  // namespace zd
