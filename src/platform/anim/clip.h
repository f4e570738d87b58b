#pragma once
// Animation clips: a length, a loop flag, property tracks and key-frame events, read from
// assets/anim/NAME.json:
//
//   {"length": 4.0, "loop": false,
//    "tracks": [
//      {"path": "Digit", "property": "scale", "curve": [[0, 0, 0, 0], [0.3, 1, 0, 0]]},
//      {"path": "Digit", "property": "position",
//       "curves": [null, [[0, 0, 0, 0], [1, 5, 0, 0]], null]},
//      {"path": "", "property": "active", "curve": [[0, 1, 0, 0], [3.9, 0, 0, 0]]},
//      {"path": "Label", "property": "Image.color",
//       "curves": [null, null, null, [[0, 0, 0, 0], [1, 1, 0, 0]]]}],
//    "events": [{"time": 0.5, "op": "PlaySFX", "arg": 3}, {"time": 3.5, "op": "Start_Race"}]}
//
// A track animates the object or the child at `path` below it. Properties: "position",
// "rotation" (Euler degrees) and "scale" (local, three channels), "active" (one channel, on
// above 0.5), or "Type.field": a float, vector or colour field of a component, one channel per
// number. "curve" drives every channel with one curve; "curves" gives one per channel, null
// leaving that channel alone. An event sends the named operation, with its optional argument,
// to the animated object's components like a named message.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/core/reflect.h"

namespace zd {

enum class TrackProperty { position, rotation, scale, active, field };

struct ClipTrack {
    std::string path;  // below the animated object; "" for the object itself
    TrackProperty property = TrackProperty::position;
    const TypeInfo* component = nullptr;  // for field tracks
    const FieldInfo* field = nullptr;
    std::vector<std::optional<AnimationCurve>> curves;  // one per channel
};

struct ClipEvent {
    float time = 0;
    std::string op;
    Value arg;  // null: the operation gets no argument
};

struct AnimationClip {
    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // in time order
};

// Builds a clip from its JSON form; throws FieldError naming the bad entry. Field tracks are
// checked against the registered component types.
AnimationClip parse_clip(const Value& j);

}  // namespace zd
