#pragma once
// The Animator: runs a small state machine of clips (see animator_graph.h) on its object.
// Game code fires triggers and sets flags; transitions follow, each state plays its clip and
// the clip's key-frame events call operations on the object's components.
//
// Each activation starts again in the default state; triggers and flags are kept. A trigger
// stays set until a transition uses it or it is reset. Clips advance after the per-frame hooks
// (in the after-frame step), by scaled time, or by real time with update_mode "unscaled_time"
// for animations that must run while the game is paused.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/anim/animator_graph.h"
#include "platform/anim/playhead.h"
#include "platform/anim/pose.h"
#include "platform/core/component.h"

namespace zd {

enum class AnimatorUpdateMode { normal, unscaled_time };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::array<std::string_view, 2> names{"normal", "unscaled_time"};
};

class Animator : public Behaviour {
    ZD_COMPONENT(Animator, Behaviour)
public:
    static void describe(Describe<Animator>& d);

    AnimatorGraph graph;
    AnimatorUpdateMode update_mode = AnimatorUpdateMode::normal;

    // Hears every trigger and flag set on any animator (the automation driver records them).
    static inline std::function<void(const Object&, std::string_view name, const Value&)>
        parameter_listener;

    void set_trigger(const std::string& name);
    void reset_trigger(const std::string& name);
    bool has_trigger(std::string_view name) const;
    void set_bool(const std::string& name, bool value);
    bool get_bool(std::string_view name) const;  // false for a flag never set

    // Goes to a state at once, from the start of its clip. An unknown name is logged and ignored.
    void play(const std::string& state);
    // The state playing ("" before the first activation).
    std::string current_state() const;
    // Time in the state over the clip's length: the whole part counts completed loops.
    float normalized_time() const { return playhead_.normalized_time(); }

    void on_enable() override;
    void late_update() override;

private:
    void enter(int state);
    void enter_default();
    bool take_transition(bool at_end);
    bool conditions_hold(const AnimatorTransition& t, bool at_end) const;
    void report(std::string_view name, const Value& value) const;

    int state_ = -1;
    Playhead playhead_;
    std::uint64_t entries_ = 0;  // counts state entries: an event that changes state stops the rest
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    Pose pose_;
};

}  // namespace zd
