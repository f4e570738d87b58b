/*
 * Checks how clip files are read: what a good file becomes in memory, and what message a bad one
 * gives. Files are written into the fixture's temporary assets folder and loaded by name, either
 * directly through load_clip or through a scene that refers to them. The fixture is needed even
 * for direct loads, since tracks such as Receiver.tint are checked against registered component
 * types.
 */
#include "anim_fixture.h"
#include "platform/anim/clip_loader.h"

namespace zd::test {
namespace {

// A straight line from 0 to 1 over one second, each key being time, value, in tangent and out
// tangent.
constexpr const char* kKey01 = "[[0, 0, 1, 1], [1, 1, 1, 1]]";

// Puts kKey01 in place of each CURVE marker, and returns text without a marker unchanged. The
// search restarts from the beginning every time, which ends only because kKey01 does not itself
// contain the marker.
std::string with_curve(const std::string& json) {
    std::string out = json;
    for (auto at = out.find("CURVE"); at != std::string::npos; at = out.find("CURVE"))
        out.replace(at, 5, kKey01);
    return out;
}

using ClipFiles = AnimTest;

TEST_F(ClipFiles, LoadOnceWithTracksBoundAndEventsInTimeOrder) {
    assets.clip("ui/panel", with_curve(R"({
      "length": 2, "loop": true,
      "tracks": [{"path": "Digit", "property": "position", "curves": [null, CURVE, null]},
                 {"property": "Receiver.tint", "curve": CURVE}],
      "events": [{"time": 1.5, "op": "tick", "arg": 2}, {"time": 0.5, "op": "Start_Race"}]})"));
    auto clip = load_clip("ui/panel");
    // Compares the returned pointers, not the contents, so a second read of the file would fail
    // here.
    EXPECT_EQ(load_clip("ui/panel"), clip) << "one copy shared by every user";
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 2u);
    EXPECT_EQ(clip->tracks[0].path, "Digit");
    EXPECT_FALSE(clip->tracks[0].curves[0].has_value());
    EXPECT_TRUE(clip->tracks[0].curves[1].has_value());
    EXPECT_EQ(clip->tracks[1].property, TrackProperty::field);
    EXPECT_EQ(clip->tracks[1].curves.size(), 4u) << "a colour has four channels";
    ASSERT_EQ(clip->events.size(), 2u);
    // The file lists the event at 1.5 first, so finding Start_Race at index 0 shows that loading
    // sorted them by time. It has no "arg", which reads as null.
    EXPECT_EQ(clip->events[0].op, "Start_Race");
    EXPECT_TRUE(clip->events[0].arg.is_null());
    EXPECT_EQ(clip->events[1].arg, 2);
}

TEST_F(ClipFiles, AFileThatCannotBeUsedNamesTheFileAndTheEntry) {
    struct Case {
        const char* json;  // null: no file at all
        const char* message;
    } cases[] = {
        {nullptr, "no such clip file"},
        {R"({"length": 1, "tracks": [)", "is not valid JSON"},
        {R"({"length": 1e999})", "is not valid JSON"},
        {R"({"loop": true})", "\"length\" must be a number"},
        {R"({"length": 0, "loop": true})", "\"length\" must be above 0"},
        {R"({"length": 1, "lenght": 2})", "unknown key \"lenght\""},
        {R"({"length": 1, "tracks": [{"property": "colour", "curve": CURVE}]})",
         "tracks entry 0: unknown property \"colour\""},
        {R"({"length": 1, "tracks": [{"property": "Gauge.level", "curve": CURVE}]})",
         "tracks entry 0: no component type \"Gauge\""},
        {R"({"length": 1, "tracks": [{"property": "Receiver.levle", "curve": CURVE}]})",
         "Receiver has no field \"levle\""},
        {R"({"length": 1, "tracks": [{"property": "Receiver.label", "curve": CURVE}]})",
         "field \"label\" of Receiver is not a float, vector or colour"},
        {R"({"length": 1, "tracks": [{"property": "scale", "curves": [CURVE]}]})",
         "\"curves\" must list 3 curves"},
        {R"({"length": 1, "tracks": [{"property": "scale"}]})", "either \"curve\" or \"curves\""},
        {R"({"length": 1, "tracks": [{"property": "active", "curve": [[0, 1, 0]]}]})",
         "tracks entry 0: curve: key 0: expected a key"},
        {R"({"length": 1, "events": [{"time": 0.5, "op": "tick"}, {"time": 2, "op": "tick"}]})",
         "events entry 1: \"time\" must lie within the clip"},
        {R"({"length": 1, "events": [{"time": 0.5}]})", "events entry 0: \"op\" must be a name"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case has its own name, broken0, broken1 and so on, because loaded clips are shared
        // by name and the message is checked for the file it came from.
        const std::string name = "broken" + std::to_string(n++);
        // A null json must not reach with_curve, which builds a std::string from it; skipping the
        // write also produces the case of the absent file.
        if (c.json) assets.clip(name, with_curve(c.json));
        expect_refused<ContentError>([&] { load_clip(name); }, name,
                                     {"anim/" + name + ".json", c.message});
    }
}

// The error has to keep its context on the way up: scene file, object, component field, clip file
// and cause must all be found in one message.
TEST_F(ClipFiles, ABrokenClipStopsTheSceneThatUsesIt) {
    assets.write("project.json", R"({"first_scene": "race", "scenes": ["race"]})");
    assets.write("scenes/race.json", R"({"objects": [{"name": "Flag", "components": [
        {"type": "Animator", "graph": {"states": [{"name": "Wave", "clip": "flag_wave"}]}}]}]})");
    assets.clip("flag_wave", R"({"length": 1, "events": [{"time": 0.5, "op": }]})");
    expect_refused<ContentError>(
        [&] { engine.content().load(assets.dir); }, "the scene",
        {"scenes/race.json", "Flag", "Animator.graph", "anim/flag_wave.json", "is not valid JSON"});
}

}  // namespace
}  // namespace zd::test
