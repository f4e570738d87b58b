/*
 * Reads an animator graph from JSON and writes it back. graph_from_json() takes the states first,
 * because the default and the transitions name states that find() must already know. Failed checks
 * throw FieldError, so no half-read graph is returned. graph_to_json() leaves out the conditions a
 * transition does not have.
 */
#include "platform/anim/animator_graph.h"

#include "platform/anim/json_read.h"

namespace zd {
namespace {

using anim_json::check_keys;
using anim_json::each_entry;
using anim_json::within;

AnimatorState parse_state(const Value& j, RefResolver& resolver) {
    check_keys(j, {"name", "clip", "speed"});
    // A clip or speed that is not given keeps the default of AnimatorState.
    AnimatorState s;
    s.name = anim_json::name(j, "name");
    if (j.contains("clip"))
        within("clip",
               [&] { FieldTraits<Asset<AnimationClip>>::from_json(j["clip"], s.clip, resolver); });
    if (j.contains("speed")) {
        // The type is tested first, so get() never meets text or a list. A speed of 0 is allowed
        // and makes late_update() advance the clip by no time.
        if (!j["speed"].is_number() || j["speed"].get<float>() < 0)
            throw FieldError("\"speed\" must be a number of 0 or more");
        s.speed = j["speed"].get<float>();
    }
    return s;
}

AnimatorTransition parse_transition(const Value& j, const AnimatorGraph& g) {
    check_keys(j, {"from", "to", "trigger", "when", "on_end"});
    AnimatorTransition t;
    t.from = anim_json::name(j, "from");
    t.to = anim_json::name(j, "to");
    // Only "from" may be the any-state marker; "to" must name a state in the list.
    if (t.from != AnimatorTransition::kAnyState && g.find(t.from) < 0)
        throw FieldError("no state \"" + t.from + "\"");
    if (g.find(t.to) < 0) throw FieldError("no state \"" + t.to + "\"");
    if (j.contains("trigger")) t.trigger = anim_json::name(j, "trigger");
    if (j.contains("when")) {
        if (!j["when"].is_object())
            throw FieldError("\"when\" must map flag names to true or false");
        for (auto& [flag, value] : j["when"].items()) {
            if (!value.is_boolean())
                throw FieldError("flag \"" + flag + "\" must be true or false");
            t.when.emplace_back(flag, value.get<bool>());
        }
    }
    t.on_end = anim_json::flag(j, "on_end", false);
    // With no condition at all, conditions_hold() would be true in every frame and the state would
    // be left at once. An empty "when" object counts as no condition.
    if (t.trigger.empty() && t.when.empty() && !t.on_end)
        throw FieldError("a transition needs a \"trigger\", \"when\" or \"on_end\"");
    return t;
}

}  // namespace

// Returns the index that Animator keeps as its state, or -1 for an unknown name. The first match
// wins, so names must be unique for later states to be reachable; graph_from_json() enforces this.
int AnimatorGraph::find(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorGraph graph_from_json(const Value& j, RefResolver& resolver) {
    check_keys(j, {"default", "states", "transitions"});
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        throw FieldError("a graph needs a list of \"states\"");
    AnimatorGraph g;
    each_entry(j, "states", [&](const Value& e) {
        AnimatorState s = parse_state(e, resolver);
        // Checked before the state is added, or it would find itself.
        if (g.find(s.name) >= 0) throw FieldError("a second state named \"" + s.name + "\"");
        g.states.push_back(std::move(s));
    });
    if (j.contains("default")) {
        // Stored as an index into the list: with "idle" and "run", the default "run" becomes 1.
        const int d = g.find(anim_json::name(j, "default"));
        if (d < 0) throw FieldError("\"default\" names no state of the list");
        g.default_state = static_cast<std::size_t>(d);
    }
    // Each transition is checked against g while g is being filled; that works because its states
    // are complete by now.
    each_entry(j, "transitions",
               [&](const Value& e) { g.transitions.push_back(parse_transition(e, g)); });
    return g;
}

Value graph_to_json(const AnimatorGraph& g) {
    Value states = Value::array(), transitions = Value::array();
    for (const auto& s : g.states)
        states.push_back({{"name", s.name},
                          {"clip", FieldTraits<Asset<AnimationClip>>::to_json(s.clip)},
                          {"speed", s.speed}});
    for (const auto& t : g.transitions) {
        Value v = {{"from", t.from}, {"to", t.to}};
        if (!t.trigger.empty()) v["trigger"] = t.trigger;
        // The first flag creates the "when" object, so a transition without flags gets no such
        // key.
        for (const auto& [flag, value] : t.when) v["when"][flag] = value;
        if (t.on_end) v["on_end"] = true;
        transitions.push_back(std::move(v));
    }
    Value out = {{"states", states}, {"transitions", transitions}};
    // The index is written as a name again, so reordering the states in the file does not change
    // the default. An empty graph has no name to write.
    if (!g.states.empty()) out["default"] = g.states[g.default_state].name;
    return out;
}

}  // namespace zd
