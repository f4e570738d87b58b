/*
 * Holds the curve arithmetic and the conversion between curves and JSON. The constructor sorts the
 * keys, and evaluate relies on that order for its binary search. The JSON reader is stricter than
 * the constructor: it refuses keys out of order or at equal times where the constructor would sort
 * them.
 */
#include "platform/anim/curve.h"

#include <algorithm>
#include <string>

namespace zd {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// With both tangents equal to the slope the cubic becomes a straight line: from (0, 0) to (2, 6)
// the slope is 3 and t = 1 gives 3. Equal times get slope 0, which avoids a division by zero.
AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::ease_in_out(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The returns above leave t strictly between the first and last key, so both next and the key
    // before it exist.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Cubic Hermite basis on the segment, with the tangents scaled to its length.
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Worked example: ease_in_out(0, 0, 1, 10) at t = 0.25 has flat tangents, so only h01 counts.
    // It is 0.15625, and the result is 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * a.out_tangent * span + h01 * b.value + h11 * b.in_tangent * span;
}

namespace {

Keyframe key_from_json(const Value& j) {
    if (!j.is_array() || j.size() != 4)
        throw FieldError("expected a key [time, value, in_tangent, out_tangent]");
    for (const auto& n : j)
        if (!n.is_number()) throw FieldError("a key holds numbers only");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

}  // namespace

AnimationCurve curve_from_json(const Value& j) {
    const Value* list = &j;
    if (j.is_object()) {
        if (!j.contains("keys") || j.size() != 1)
            throw FieldError("a curve object holds only \"keys\"");
        list = &j["keys"];
    }
    if (!list->is_array()) throw FieldError("expected a curve: a list of keys");
    std::vector<Keyframe> keys;
    keys.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        try {
            keys.push_back(key_from_json((*list)[i]));
        } catch (const FieldError& e) {
            throw FieldError("key " + std::to_string(i) + ": " + e.what());
        }
        // Checked outside the try, so this message gets its "key N" prefix once.
        if (i > 0 && keys[i].time <= keys[i - 1].time)
            throw FieldError("key " + std::to_string(i) + ": key times must increase");
    }
    return AnimationCurve(std::move(keys));
}

Value curve_to_json(const AnimationCurve& curve) {
    // Starting from an explicit array makes an empty curve [] and not null, which curve_from_json
    // refuses. The "keys" wrapper is never written.
    Value out = Value::array();
    for (const auto& k : curve.keys())
        out.push_back(Value::array({k.time, k.value, k.in_tangent, k.out_tangent}));
    return out;
}

}  // namespace zd
