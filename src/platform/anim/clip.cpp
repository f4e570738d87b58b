/*
 * Turns the JSON form of a clip into an AnimationClip, stopping with a FieldError at the first
 * entry it cannot use. The length is read before the events, because event times are checked
 * against it. In each track the property is bound before the curves, because binding tells how
 * many channels the curves must fill. Errors from nested entries gain their place in the list on
 * the way out, through within and each_entry.
 */
#include "platform/anim/clip.h"

#include <algorithm>

#include "platform/anim/json_read.h"

namespace zd {
namespace {

using anim_json::check_keys;
using anim_json::each_entry;
using anim_json::within;

// Whole numbers pass as well as fractions, so a length of 4 reads as 4.0.
float number(const Value& j, const char* key) {
    if (!j.contains(key) || !j[key].is_number())
        throw FieldError(std::string("\"") + key + "\" must be a number");
    return j[key].get<float>();
}

// How many numbers a reflected field holds (a float, or a vector or colour of floats).
std::size_t field_channels(const TypeInfo& type, const FieldInfo& field) {
    // The count comes from a throwaway instance: its field is read as JSON and the shape of that
    // value decides. Hence the type must be one the registry can create.
    if (!type.create) throw FieldError("component type \"" + type.name + "\" cannot be created");
    auto probe = type.create();
    const Value v = field.get(probe.get());
    // Integer and boolean fields fail this test and cannot be animated.
    auto is_float = [](const Value& n) { return n.is_number_float(); };
    if (is_float(v)) return 1;
    // Four is the limit because a pose value is blended over four channels.
    if (v.is_array() && !v.empty() && v.size() <= 4 && std::all_of(v.begin(), v.end(), is_float))
        return v.size();
    throw FieldError("field \"" + field.name + "\" of " + type.name +
                     " is not a float, vector or colour");
}

void bind_property(const std::string& name, ClipTrack& track, std::size_t& channels) {
    static const std::pair<const char*, TrackProperty> kTransform[] = {
        {"position", TrackProperty::position},
        {"rotation", TrackProperty::rotation},
        {"scale", TrackProperty::scale}};
    for (auto& [n, p] : kTransform)
        if (name == n) {
            track.property = p;
            channels = 3;
            return;
        }
    if (name == "active") {
        track.property = TrackProperty::active;
        channels = 1;
        return;
    }
    // The first dot splits the name: "Image.color" gives type "Image" and field "color". A name
    // without a dot that matched nothing above is an error.
    const auto dot = name.find('.');
    if (dot == std::string::npos)
        throw FieldError("unknown property \"" + name +
                         "\" (position, rotation, scale, active or Type.field)");
    const std::string type_name = name.substr(0, dot), field_name = name.substr(dot + 1);
    track.property = TrackProperty::field;
    // The track keeps bare pointers to the type and its field, so both must outlive the clip.
    track.component = TypeRegistry::instance().find(type_name);
    if (!track.component) throw FieldError("no component type \"" + type_name + "\"");
    track.field = track.component->find_field(field_name);
    if (!track.field || track.field->is_static)
        throw FieldError(type_name + " has no field \"" + field_name + "\"");
    channels = field_channels(*track.component, *track.field);
}

ClipTrack parse_track(const Value& j) {
    check_keys(j, {"path", "property", "curve", "curves"});
    ClipTrack track;
    if (j.contains("path")) {
        if (!j["path"].is_string()) throw FieldError("\"path\" must be a text");
        track.path = j["path"];
    }
    if (!j.contains("property") || !j["property"].is_string())
        throw FieldError("every track needs a \"property\"");
    std::size_t channels = 0;
    bind_property(j["property"], track, channels);
    // The two tests are equal when both keys are present and when neither is, so one comparison
    // refuses both cases.
    if (j.contains("curve") == j.contains("curves"))
        throw FieldError("a track needs either \"curve\" or \"curves\"");
    if (j.contains("curve")) {
        const AnimationCurve curve = within("curve", [&] { return curve_from_json(j["curve"]); });
        // One copy per channel, so "scale" gets three equal curves and later code need not know
        // which form was used.
        track.curves.assign(channels, curve);
        return track;
    }
    const Value& list = j["curves"];
    if (!list.is_array() || list.size() != channels)
        throw FieldError("\"curves\" must list " + std::to_string(channels) +
                         " curves (null for a channel left alone)");
    // A null still takes its slot, since the index is the channel: [null, curve, null] on
    // "position" drives y alone.
    for (std::size_t i = 0; i < channels; ++i) {
        if (list[i].is_null())
            track.curves.emplace_back();
        else
            track.curves.emplace_back(within("curves entry " + std::to_string(i),
                                             [&] { return curve_from_json(list[i]); }));
    }
    return track;
}

ClipEvent parse_event(const Value& j, float length) {
    check_keys(j, {"time", "op", "arg"});
    ClipEvent e;
    e.time = number(j, "time");
    // Both ends are allowed. In a clip of length 0 only an event at time 0 passes.
    if (e.time < 0 || e.time > length)
        throw FieldError("\"time\" must lie within the clip (0 to its length)");
    e.op = anim_json::name(j, "op");
    if (j.contains("arg")) e.arg = j["arg"];
    return e;
}

}  // namespace

AnimationClip parse_clip(const Value& j) {
    check_keys(j, {"length", "loop", "tracks", "events"});
    AnimationClip clip;
    clip.length = number(j, "length");
    clip.loop = anim_json::flag(j, "loop", false);
    // A looping clip needs a length above 0 because the playhead counts passes in multiples of it
    // and divides by it.
    if (clip.length < 0 || (clip.loop && clip.length <= 0))
        throw FieldError("\"length\" must be above 0 (0 is allowed for a clip that does not loop)");
    each_entry(j, "tracks", [&](const Value& t) { clip.tracks.push_back(parse_track(t)); });
    each_entry(j, "events",
               [&](const Value& e) { clip.events.push_back(parse_event(e, clip.length)); });
    // Playhead stops at the first event not yet due, so an unsorted list would hold back earlier
    // events. The stable sort keeps events with equal times in file order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace zd
