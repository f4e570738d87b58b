/*
 * Steps Animator components through real engine frames and checks what comes out: which key-frame
 * events reach Receiver, which state is current, and how transforms and fields move. A test writes
 * its clip files, builds an object from JSON with the graph inside it, runs frames, then reads the
 * results back. The clip files must exist before build, which refuses a graph whose clip is
 * missing. Receiver::heard is one static list shared by the receivers of a test, so it shows the
 * order of events across objects.
 */
#include "anim_fixture.h"

namespace zd::test {
namespace {

using Strings = std::vector<std::string>;

// The countdown's key frames, listed out of order on purpose.
constexpr const char* kCountdownClip = R"({"length": 4, "events": [
    {"time": 3.6, "op": "Start_Race"}, {"time": 0.5, "op": "PlaySFX", "arg": 3},
    {"time": 1.5, "op": "PlaySFX", "arg": 2}, {"time": 2.5, "op": "PlaySFX", "arg": 1},
    {"time": 3.5, "op": "PlaySFX", "arg": 4}, {"time": 3.9, "op": "destroy_"}]})";

// Two events with different arguments in each one-second pass, so a skipped, doubled or reordered
// pass shows up in the heard list.
constexpr const char* kTickClip = R"({"length": 1, "loop": true, "events": [
    {"time": 0.25, "op": "tick", "arg": 1}, {"time": 0.75, "op": "tick", "arg": 2}]})";

// Pastes the graph in as raw JSON and the mode as a quoted string, so graph must be a complete
// JSON object. The Receiver sits on the same object as the Animator because the clips' ops are its
// methods.
std::string animated(const std::string& graph, const std::string& mode = "normal") {
    return R"({"name": "Anim", "components": [{"type": "Receiver"},
              {"type": "Animator", "update_mode": ")" +
           mode + R"(", "graph": )" + graph + "}]}";
}

class AnimatorTest : public AnimTest {
protected:
    // The base SetUp comes first: it registers the component types that build needs and empties
    // the heard list. "short" does not loop, so that a state playing it can reach its end; "idle"
    // loops and has no events, so it adds nothing to the heard list.
    void SetUp() override {
        AnimTest::SetUp();
        assets.clip("countdown", kCountdownClip);
        assets.clip("tick", kTickClip);
        assets.clip("short", R"({"length": 0.5})");
        assets.clip("idle", R"({"length": 1, "loop": true})");
    }
    Animator* animator(Object* o) { return o->get_component<Animator>(); }
};

TEST_F(AnimatorTest, KeyFrameEventsFireInTimeOrderOncePerPassAtAnyFrameLength) {
    const Strings countdown = {"PlaySFX:3", "PlaySFX:2",  "PlaySFX:1",
                               "PlaySFX:4", "Start_Race", "destroy_"};
    struct Case {
        const char* what;
        const char* clip;
        float dt;
        Strings expected;
    } cases[] = {
        {"countdown at 60 fps", "countdown", kFrame, countdown},
        {"countdown in one long frame", "countdown", 5.0f, countdown},
        {"looping clip at 60 fps",
         "tick",
         kFrame,
         {"tick:1", "tick:2", "tick:1", "tick:2", "tick:1"}},
        {"looping clip, one frame over two and a half passes",
         "tick",
         2.5f,
         {"tick:1", "tick:2", "tick:1", "tick:2", "tick:1"}},
    };
    // The first frame starts the animator by itself and may already send events, so the list is
    // cleared again and play restarts the clip from zero before the measured run.
    for (const auto& c : cases) {
        Receiver::heard.clear();
        Object* o = build(
            animated(std::string(R"({"states": [{"name": "Play", "clip": ")") + c.clip + "\"}]}"));
        engine.frame(kFrame);  // starts; the clip has run one frame when this returns
        Receiver::heard.clear();
        animator(o)->play("Play");
        // At 60 fps the run takes 150 frames, or 2.5 s; with a long dt it is a single frame of
        // that length. For the tick clip 2.5 s covers events at 0.25, 0.75, 1.25, 1.75 and 2.25,
        // hence five entries either way.
        run(c.dt == kFrame ? 2.5f : c.dt, c.dt);
        if (std::string(c.clip) == "countdown") run(2.0f);  // past the end: nothing more
        EXPECT_EQ(Receiver::heard, c.expected) << c.what;
        engine.destroy(o);
        engine.frame(kFrame);
    }
}

// An event handler may call play on the animator that is sending the event. The rest of the old
// clip's events must then be dropped, and the time left in the frame must not run into the new
// state.
TEST_F(AnimatorTest, EventsStopWhenOneOfThemChangesTheState) {
    assets.clip("jump", R"({"length": 1, "events": [{"time": 0.2, "op": "tick", "arg": 1},
        {"time": 0.4, "op": "switch_to", "arg": "Ticking"},
        {"time": 0.6, "op": "tick", "arg": 9}]})");
    Object* o = build(animated(R"({"states": [{"name": "Jump", "clip": "jump"},
                                              {"name": "Ticking", "clip": "tick"}]})"));
    // One frame passes all three event times. The op at 0.4 changes the state, so tick:9 at 0.6 is
    // never sent, and Ticking sends nothing yet although 1.6 s of the frame remain.
    engine.frame(2.0f);
    EXPECT_EQ(Receiver::heard, (Strings{"tick:1", "switch_to:Ticking"}));
    EXPECT_EQ(animator(o)->current_state(), "Ticking");
    // Counted from the start of Ticking, 0.3 s passes only its event at 0.25. The last entry
    // before this frame was switch_to:Ticking, so a tick:1 at the back must be new.
    engine.frame(0.3f);
    EXPECT_EQ(Receiver::heard.back(), "tick:1") << "the new state plays from its start";
}

// A trigger stays set until a transition out of the current state uses it, while an on_end
// transition needs no parameter and waits for the clip to finish. The graph names no default, so
// the first state listed is where it starts.
TEST_F(AnimatorTest, TriggersMoveThroughStatesAndWaitUntilUsed) {
    Object* o = build(animated(R"({"states": [{"name": "Idle", "clip": "idle"},
                                              {"name": "Wave", "clip": "short", "speed": 2}],
        "transitions": [{"from": "Idle", "to": "Wave", "trigger": "wave"},
                        {"from": "Wave", "to": "Idle", "on_end": true}]})"));
    Animator* a = animator(o);
    engine.frame(kFrame);
    EXPECT_EQ(a->current_state(), "Idle");

    a->set_trigger("wave");
    engine.frame(kFrame);
    EXPECT_EQ(a->current_state(), "Wave");
    EXPECT_FALSE(a->has_trigger("wave")) << "the transition used the trigger";

    // At speed 2 the half-second clip ends after a quarter of a second.
    a->set_trigger("wave");  // no transition from Wave uses it: it waits
    run(0.2f);
    EXPECT_EQ(a->current_state(), "Wave");
    // The frame that entered Wave already advanced it once, and 0.2 s adds 12 frames. So 13 frames
    // at double speed over a 0.5 s clip give 13 / 60 * 2 / 0.5, about 0.867.
    EXPECT_NEAR(a->normalized_time(), (1 + 12) * kFrame * 2 / 0.5f, 1e-3);
    // Six more frames make 19, past the end at frame 15: Wave goes to Idle by on_end, and the
    // trigger left waiting sends it back to Wave.
    run(0.1f);
    EXPECT_EQ(a->current_state(), "Wave") << "back in Idle, the waiting trigger waved again";

    a->reset_trigger("wave");
    // Eighteen frames are enough for the second Wave to finish. With no trigger waiting, the
    // animator then stays in Idle.
    run(0.3f);
    EXPECT_EQ(a->current_state(), "Idle");
    EXPECT_FALSE(a->has_trigger("wave"));

    // A disabled animator stands still; enabling it again starts from the default state.
    a->play("Wave");
    a->set_enabled(false);
    // One second is four times what Wave needs to end, so still being in Wave shows that no time
    // passed for it. Enabling then resets the state at once, without a frame in between.
    run(1.0f);
    EXPECT_EQ(a->current_state(), "Wave");
    a->set_enabled(true);
    EXPECT_EQ(a->current_state(), "Idle");
}

// Transitions from "*" apply in whatever state is current, including their own target, and flags
// are not used up as triggers are. A state must therefore not be entered again while its condition
// still holds.
TEST_F(AnimatorTest, FlagsSwitchStatesWithoutRestartingThem) {
    Object* o = build(animated(R"({"default": "Rest", "states": [
        {"name": "Out", "clip": "idle"}, {"name": "Back", "clip": "idle"}, {"name": "Rest"}],
        "transitions": [{"from": "*", "to": "Out", "when": {"move_out": true, "move_back": false}},
                        {"from": "*", "to": "Back",
                         "when": {"move_back": true, "move_out": false}}]})"));
    Animator* a = animator(o);
    engine.frame(kFrame);
    EXPECT_EQ(a->current_state(), "Rest");

    // move_back has not been set yet, and the transition to Out asks for it to be false: an unset
    // flag counts as false.
    a->set_bool("move_out", true);
    run(0.5f);
    EXPECT_EQ(a->current_state(), "Out");
    // Thirty frames of a one-second clip give about 0.5. Restarting on each frame would keep the
    // value near 1/60.
    EXPECT_GT(a->normalized_time(), 0.45f) << "a flag that still holds does not restart the state";

    a->set_bool("move_out", false);
    a->set_bool("move_back", true);
    engine.frame(kFrame);
    EXPECT_EQ(a->current_state(), "Back");
    EXPECT_TRUE(a->get_bool("move_back"));
    EXPECT_FALSE(a->get_bool("never_set"));
}

// Two objects share one graph and differ only in update mode, so with the time scale at 0 the
// first shows what stops and the second what goes on.
TEST_F(AnimatorTest, RealTimeModeRunsWhileTheGameIsPaused) {
    assets.clip("slide", R"({"length": 1, "tracks": [{"property": "position",
        "curves": [[[0, 0, 10, 10], [1, 10, 10, 10]], null, null]}],
        "events": [{"time": 0.4, "op": "tick", "arg": 1}]})");
    const char* graph = R"({"states": [{"name": "Slide", "clip": "slide"}]})";
    Object* scaled = build(animated(graph));
    Object* real = build(animated(graph, "unscaled_time"));
    engine.time().time_scale = 0;
    run(0.5f);
    EXPECT_NEAR(real->local_position().x, 5, 1e-3);
    EXPECT_NEAR(animator(real)->normalized_time(), 0.5f, 1e-3);
    // Both receivers write to the same list, so a single entry proves that only the unscaled
    // animator sent its event.
    EXPECT_EQ(Receiver::heard, Strings{"tick:1"});
    EXPECT_EQ(scaled->local_position().x, 0);
    EXPECT_EQ(animator(scaled)->normalized_time(), 0);
}

// Track paths are relative to the animator's object, and a track without a path drives that object
// itself. A null entry in "curves" leaves its channel as it was, while a single "curve" on scale
// drives all the axes.
TEST_F(AnimatorTest, TracksDriveTransformsActivationAndFields) {
    assets.clip("show", R"({"length": 1, "tracks": [
        {"path": "Digit", "property": "position",
         "curves": [null, [[0, 0, 10, 10], [1, 10, 10, 10]], null]},
        {"path": "Digit", "property": "scale", "curve": [[0, 0, 2, 2], [1, 2, 2, 2]]},
        {"path": "Digit", "property": "rotation",
         "curves": [null, [[0, 0, 90, 90], [1, 90, 90, 90]], null]},
        {"path": "Digit/Glow", "property": "active",
         "curve": [[0, 1, 0, 0], [0.6, 1, 0, 0], [0.61, 0, 0, 0]]},
        {"property": "Receiver.level", "curve": [[0, 0, 4, 4], [1, 4, 4, 4]]},
        {"property": "Receiver.tint",
         "curves": [null, null, null, [[0, 0, 1, 1], [1, 1, 1, 1]]]}]})");
    Object* o = build(R"({"name": "Count", "components": [{"type": "Receiver"},
        {"type": "Animator", "graph": {"states": [{"name": "Show", "clip": "show"}]}}],
        "children": [{"name": "Digit", "position": [3, 0, 0], "children": [{"name": "Glow"}]}]})");
    Object* digit = o->find_child("Digit");
    auto* receiver = o->get_component<Receiver>();
    // Two frames of 0.25 s bring the clip to 0.5, where the straight curves are at half their end
    // values: y 5 of 10, scale 1 of 2, angle 45 of 90, level 2 of 4.
    run(0.5f, 0.25f);
    EXPECT_NEAR(digit->local_position().x, 3, 1e-5) << "a channel without a curve is left alone";
    EXPECT_NEAR(digit->local_position().y, 5, 1e-4);
    EXPECT_NEAR(digit->local_scale().z, 1, 1e-4);
    EXPECT_NEAR(digit->local_euler().y, 45, 1e-3);
    EXPECT_TRUE(o->find_child("Digit/Glow")->active_self());
    EXPECT_NEAR(receiver->level, 2, 1e-4);
    EXPECT_NEAR(receiver->tint.a, 0.5f, 1e-4);
    EXPECT_NEAR(receiver->tint.g, 0.3f, 1e-6);
    // At the end of the clip, 1.0, the active curve is past its drop from 1 to 0 between 0.6 and
    // 0.61, so Glow is switched off.
    run(0.5f, 0.25f);
    EXPECT_FALSE(o->find_child("Digit/Glow")->active_self());
    EXPECT_NEAR(digit->local_position().y, 10, 1e-4);
}

// The listener hears calls as they are made, with no frame needed. Setting a flag to false is
// reported too, and resetting a trigger is reported as false.
TEST_F(AnimatorTest, EveryTriggerAndFlagIsReportedToTheListener) {
    struct Record {
        std::string path, name;
        Value value;
    };
    std::vector<Record> records;
    Animator::parameter_listener = [&](const Object& o, std::string_view name, const Value& v) {
        records.push_back({o.path(), std::string(name), v});
    };
    Object* o = build(R"({"name": "Canvas", "children": [{"name": "Privacy", "components": [
        {"type": "Animator", "graph": {"states": [{"name": "Idle"}]}}]}]})");
    Animator* a = o->find_child("Privacy")->get_component<Animator>();
    a->set_bool("move_out", false);
    a->set_bool("move_back", true);
    a->set_trigger("wave");
    a->reset_trigger("wave");
    // The driver and scene data reach the same operations by name.
    o->find_child("Privacy")->send_message("set_trigger", "addition");
    // The listener is static and holds a reference to the local records, so it must be cleared
    // before the test returns. Clearing it ahead of the ASSERT below covers the early return as
    // well.
    Animator::parameter_listener = nullptr;

    ASSERT_EQ(records.size(), 5u);
    const std::pair<const char*, Value> expected[] = {{"move_out", false},
                                                      {"move_back", true},
                                                      {"wave", true},
                                                      {"wave", false},
                                                      {"addition", true}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].path, "Canvas/Privacy");
        EXPECT_EQ(records[i].name, expected[i].first);
        EXPECT_EQ(records[i].value, expected[i].second) << records[i].name;
    }
}

// Each graph is refused inside build, before an object is made. The message must name both the
// field, Animator.graph, and the faulty entry or clip file.
TEST_F(AnimatorTest, BadGraphsAreRefusedWithTheEntryNamed) {
    struct Case {
        const char* graph;
        const char* message;
    } cases[] = {
        {R"({"states": []})", "a graph needs a list of \"states\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "a second state named \"A\""},
        {R"({"states": [{"name": "A"}], "default": "B"})", "\"default\" names no state"},
        {R"({"states": [{"name": "A", "clip": "missing"}]})", "anim/missing.json"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "states entry 0: \"speed\" must be"},
        {R"({"states": [{"name": "A"}],
              "transitions": [{"from": "A", "to": "B", "trigger": "t"}]})",
         "transitions entry 0: no state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A"}]})",
         "needs a \"trigger\", \"when\" or \"on_end\""},
        {R"({"states": [{"name": "A"}],
              "transitions": [{"from": "*", "to": "A", "when": {"f": 1}}]})",
         "flag \"f\" must be true or false"},
    };
    for (const auto& c : cases)
        expect_refused<ContentError>([&] { build(animated(c.graph)); }, c.graph,
                                     {"Animator.graph", c.message});
}

}  // namespace
}  // namespace zd::test
