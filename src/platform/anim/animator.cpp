/*
 * Runs the state machine once a frame in late_update(): take a transition that is due, advance the
 * clip and send its events, apply the pose, then take a transition that waited for the clip's end.
 * Triggers and flags set between frames are only stored, and take effect at the next
 * late_update(), while play() switches at once. All state changes go through enter(), whose
 * entries_ counter lets late_update() notice a change made by an event it is sending.
 */
#include "platform/anim/animator.h"

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace zd {

void Animator::describe(Describe<Animator>& d) {
    d.ZD_FIELD(graph)
        .ZD_FIELD(update_mode)
        .ZD_OP(set_trigger)
        .ZD_OP(reset_trigger)
        .ZD_OP(set_bool)
        .ZD_OP(play);
}

// ---- parameters ----------------------------------------------------------------------------

void Animator::set_trigger(const std::string& name) {
    // Triggers form a set, so firing one twice before it is used still drives a single transition,
    // though the listener hears both calls.
    triggers_.insert(name);
    report(name, true);
}

void Animator::reset_trigger(const std::string& name) {
    triggers_.erase(name);
    report(name, false);
}

bool Animator::has_trigger(std::string_view name) const {
    return triggers_.count(name) > 0;
}

void Animator::set_bool(const std::string& name, bool value) {
    bools_[name] = value;
    report(name, value);
}

bool Animator::get_bool(std::string_view name) const {
    auto it = bools_.find(name);
    // A lookup adds no entry. A flag never set reads as false, so a transition that requires false
    // can pass on it.
    return it != bools_.end() && it->second;
}

void Animator::report(std::string_view name, const Value& value) const {
    // The listener needs an object to report on, so nothing is reported while the component has
    // none.
    if (parameter_listener && object_ptr()) parameter_listener(object(), name, value);
}

// ---- states --------------------------------------------------------------------------------

void Animator::play(const std::string& state) {
    const int i = graph.find(state);
    if (i < 0) {
        log_warning("Animator on \"" + object().path() + "\": no state \"" + state + "\"");
        return;
    }
    // No conditions are checked and no triggers are used up. Naming the current state restarts its
    // clip.
    enter(i);
}

std::string Animator::current_state() const {
    // The graph is a public field and may be replaced by a smaller one: index 4 in a graph of 3
    // states reads as no state, which makes late_update() enter the default.
    if (state_ < 0 || static_cast<std::size_t>(state_) >= graph.states.size()) return {};
    return graph.states[state_].name;
}

void Animator::enter(int state) {
    state_ = state;
    // Counted even when the same state is entered again, which comparing state_ alone would miss.
    ++entries_;
    playhead_.start(graph.states[state].clip.ptr);
}

void Animator::enter_default() {
    state_ = -1;
    if (graph.states.empty()) return;
    // A default index outside the graph falls back to the first state.
    enter(graph.default_state < graph.states.size() ? static_cast<int>(graph.default_state) : 0);
}

void Animator::on_enable() {
    enter_default();
}

void Animator::late_update() {
    if (graph.states.empty()) return;
    if (current_state().empty()) enter_default();  // the graph was set or replaced since
    // Runs before the clip advances, so a trigger fired this frame plays the new state's clip
    // straight away. Transitions that wait for the end are held back here.
    take_transition(false);

    const Time& time = engine().time();
    const float dt = update_mode == AnimatorUpdateMode::unscaled_time ? time.unscaled_delta_time
                                                                      : time.delta_time;
    // Read after the transition above, so only changes made by clip events count as a difference.
    const std::uint64_t entry = entries_;
    const int passes =
        playhead_.advance(dt * graph.states[state_].speed, [&](const ClipEvent& event) {
            send_clip_event(object(), event);
            return entries_ == entry && active_and_enabled();
        });
    // An event changed the state or switched the animator off, so the old clip's pose must not be
    // applied. A newly entered state is first sampled in the next late_update().
    if (entries_ != entry || !active_and_enabled()) return;

    const AnimationClip* clip = playhead_.clip();
    if (clip) {
        sample_clip(*clip, playhead_.clip_time(), object(), pose_);
        apply_pose(pose_);
    }
    // A looping clip reaches its end whenever this step completed a pass. The pose is already
    // applied, so the last frame shows before an end transition leaves the state.
    const bool at_end = clip && clip->loop ? passes > 0 : playhead_.finished();
    if (at_end) take_transition(true);
}

// ---- transitions ---------------------------------------------------------------------------

bool Animator::take_transition(bool at_end) {
    const std::string current = current_state();
    // List order is priority: the first transition that matches and leads to a known state wins,
    // and the rest wait for a later call.
    for (const AnimatorTransition& t : graph.transitions) {
        if (t.from != AnimatorTransition::kAnyState && t.from != current) continue;
        if (!conditions_hold(t, at_end)) continue;
        const int to = graph.find(t.to);
        if (to < 0) continue;
        // Back into the same state only on a trigger or an end, never on flags alone (that
        // would restart it every frame).
        if (to == state_ && t.trigger.empty() && !t.on_end) continue;
        // Used up only when the transition is really taken. A trigger whose transition also needs
        // a flag stays set until that flag matches.
        if (!t.trigger.empty()) triggers_.erase(t.trigger);
        enter(to);
        return true;
    }
    return false;
}

// All conditions must hold together; a transition with none passes at once.
bool Animator::conditions_hold(const AnimatorTransition& t, bool at_end) const {
    if (t.on_end && !at_end) return false;
    if (!t.trigger.empty() && !has_trigger(t.trigger)) return false;
    for (const auto& [flag, value] : t.when)
        if (get_bool(flag) != value) return false;
    return true;
}

}  // namespace zd
