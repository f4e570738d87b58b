#pragma once
// The state machine an Animator runs, as scene data (the Animator's field "graph"):
//
//   {"default": "Idle",
//    "states": [{"name": "Idle", "clip": "flag_idle"},
//               {"name": "Wave", "clip": "flag_wave", "speed": 1.5}],
//    "transitions": [{"from": "*", "to": "Wave", "trigger": "wave"},
//                    {"from": "Wave", "to": "Idle", "on_end": true},
//                    {"from": "Out", "to": "Back", "when": {"move_back": true}}]}
//
// A transition leaves `from` ("*": any state) for `to` once all its conditions hold: its
// trigger is set (and is then used up), its flags have the given values, and, with "on_end",
// the state's clip has played to its end. The default state is the first unless named.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/core/field_traits.h"
#include "platform/core/field_value.h"

namespace zd {

struct AnimatorState {
    std::string name;
    Asset<AnimationClip> clip;  // none: the state animates nothing
    float speed = 1;
};

struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "*";
    std::string from;
    std::string to;
    std::string trigger;                             // empty: none needed
    std::vector<std::pair<std::string, bool>> when;  // flags and the values they must have
    bool on_end = false;
};

struct AnimatorGraph {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::size_t default_state = 0;

    // The index of a state, or -1.
    int find(std::string_view name) const;
};

AnimatorGraph graph_from_json(const Value& j, RefResolver& resolver);
Value graph_to_json(const AnimatorGraph& graph);

template <>
struct FieldTraits<AnimatorGraph> : PlainCopy<AnimatorGraph> {
    static Value to_json(const AnimatorGraph& g) { return graph_to_json(g); }
    static void from_json(const Value& j, AnimatorGraph& out, RefResolver& r) {
        out = graph_from_json(j, r);
    }
};
// Its states name clips, which load when the graph is set.
template <>
struct ResolvedOnSet<AnimatorGraph> : std::true_type {};

}  // namespace zd
