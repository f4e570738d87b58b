#pragma once
// Designer curves: key frames joined by cubic Hermite segments, the way common engines let
// designers shape a value over a progress or time axis. Outside the keys the curve holds the
// first or last key's value.
//
// In scene data a curve is a list of keys [time, value, in_tangent, out_tangent], or the same
// list under "keys": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}.

#include <vector>

#include "platform/core/field_traits.h"

namespace zd {

struct Keyframe {
    float time = 0;
    float value = 0;
    float in_tangent = 0;   // slope arriving at the key
    float out_tangent = 0;  // slope leaving the key
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), starting and ending flat.
    static AnimationCurve ease_in_out(float t0, float v0, float t1, float v1);

    // The value at `t`; 0 for a curve without keys.
    float evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float start_time() const { return keys_.empty() ? 0 : keys_.front().time; }
    float end_time() const { return keys_.empty() ? 0 : keys_.back().time; }
    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> keys_;
};

// Reads either JSON form; throws FieldError naming the bad key.
AnimationCurve curve_from_json(const Value& j);
Value curve_to_json(const AnimationCurve& curve);

template <>
struct FieldTraits<AnimationCurve> : PlainCopy<AnimationCurve> {
    static Value to_json(const AnimationCurve& c) { return curve_to_json(c); }
    static void from_json(const Value& j, AnimationCurve& out, RefResolver&) {
        out = curve_from_json(j);
    }
};

}  // namespace zd
