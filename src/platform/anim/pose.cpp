/*
 * Carries animation from curves to objects in three steps: sample_clip evaluates a clip into a
 * list of values, blend_poses mixes two such lists, and apply_pose writes one to the scene. The
 * mask in each value marks the channels that are driven, and the others keep what the object has.
 * Values point at the clip's tracks and at the target objects, so a pose must be applied while
 * both still exist.
 */
#include "platform/anim/pose.h"

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace zd {
namespace {

// Two clips have separate track objects even for the same property, so what the tracks drive is
// compared, not their addresses.
bool same_target(const PoseValue& a, const PoseValue& b) {
    return a.target == b.target && a.track->property == b.track->property &&
           a.track->field == b.track->field;
}

Vec3 with_channels(Vec3 current, const PoseValue& v) {
    for (int i = 0; i < 3; ++i)
        if (v.mask & (1u << i)) current[i] = v.channels[i];
    return current;
}

// Animated fields hold numbers only, so nothing they are set to refers to an object.
struct NoRefs final : RefResolver {
    bool object(std::string_view, Object*& out) override {
        out = nullptr;
        return false;
    }
    bool component(std::string_view, const TypeInfo&, Component*& out) override {
        out = nullptr;
        return false;
    }
    bool template_exists(std::string_view) override { return false; }
};

void apply_field(const PoseValue& v) {
    Component* c = v.target->get_component(*v.track->component);
    if (!c) return;
    Value value;
    // A single curve means the field is a plain number, so it is set as one and not as a list.
    if (v.track->curves.size() == 1) {
        value = v.channels[0];
    } else {
        value = v.track->field->get(c);  // channels the clip leaves alone keep their value
        for (std::size_t i = 0; i < v.track->curves.size(); ++i)
            if (v.mask & (1u << i)) value[i] = v.channels[i];
    }
    NoRefs none;
    v.track->field->set(c, value, none);
}

}  // namespace

void sample_clip(const AnimationClip& clip, double time, Object& root, Pose& out) {
    out.clear();
    const float t = static_cast<float>(time);
    for (const ClipTrack& track : clip.tracks) {
        Object* target = root.find_child(track.path);
        // A track whose child is not found is skipped, and the rest of the clip still plays.
        if (!target) continue;
        PoseValue v{&track, target};
        for (std::size_t i = 0; i < track.curves.size(); ++i) {
            if (!track.curves[i]) continue;
            v.channels[i] = track.curves[i]->evaluate(t);
            v.mask |= static_cast<std::uint8_t>(1u << i);
        }
        // A track with null for every channel leaves no entry.
        if (v.mask) out.push_back(v);
    }
}

// Weight 0 gives `from` and 1 gives `to`, for channels that both drive. `out` must not be the same
// object as `from`, which would be overwritten by the first line.
void blend_poses(const Pose& from, const Pose& to, float weight, Pose& out) {
    out = to;
    for (const PoseValue& old : from) {
        PoseValue* match = nullptr;
        // There is no early exit, so the last match wins, which is also the one apply_pose writes
        // last.
        for (PoseValue& v : out)
            if (same_target(v, old)) match = &v;
        if (!match) {
            // What only the old clip drives stays at full strength, whatever the weight.
            out.push_back(old);
            continue;
        }
        // Angles need their difference wrapped: 350 and 10 degrees lie 20 apart, not 340.
        const bool angles = old.track->property == TrackProperty::rotation;
        for (int i = 0; i < 4; ++i) {
            const auto bit = static_cast<std::uint8_t>(1u << i);
            if (!(old.mask & bit)) continue;
            float& now = match->channels[i];
            if (!(match->mask & bit))
                now = old.channels[i];
            else if (angles)
                now = old.channels[i] + signed_angle(now - old.channels[i]) * weight;
            else
                now = old.channels[i] + (now - old.channels[i]) * weight;
            match->mask |= bit;
        }
    }
}

// Values are written in list order, so a later one for the same channel overrides an earlier one.
void apply_pose(const Pose& pose) {
    for (const PoseValue& v : pose) {
        Object& o = *v.target;
        switch (v.track->property) {
            case TrackProperty::position:
                o.set_local_position(with_channels(o.local_position(), v));
                break;
            case TrackProperty::rotation:
                o.set_local_euler(with_channels(o.local_euler(), v));
                break;
            case TrackProperty::scale:
                o.set_local_scale(with_channels(o.local_scale(), v));
                break;
            case TrackProperty::active:
                // Exactly 0.5 counts as off. In a fade from 0 to 1 the object turns on once the
                // weight passes one half.
                if (v.mask & 1u) o.set_active(v.channels[0] > 0.5f);
                break;
            case TrackProperty::field:
                apply_field(v);
                break;
        }
    }
}

}  // namespace zd
