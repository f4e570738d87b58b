// The single-purpose behaviours: spinners, texture motion, object switches, the frame-rate
// probe.

#include "platform/base/log.h"
#include "platform/core/translator.h"
#include "platform/input/input.h"
#include "platform/render_scene/mesh_renderer.h"
#include "platform/services/app_services.h"
#include "platform/ui/text.h"
#include "presentation/hud_fps.h"
#include "presentation/material_motion.h"
#include "presentation/object_lifetime.h"
#include "presentation/object_switches.h"
#include "presentation/position_shake.h"
#include "presentation/spinners.h"
#include "presentation/ui_bits.h"
#include "presentation_fixture.h"

namespace zd::presentation_tests {
namespace {

using namespace presentation;

using BehavioursTest = PresentationTest;

// About y the turn is a fixed 10 degrees a frame, so 6 frames give 60 degrees even at time scale
// 0. The other axes turn 10 degrees per scaled second: 30 frames about z give 5 degrees, and 60
// frames at half speed give the same for "-z", the other way round.
TEST_F(BehavioursTest, RotateTurnsPerFrameAboutYAndPerSecondAboutTheOthers) {
    struct Case {
        const char* axis;
        float time_scale;
        int frames;
        Vec3 turned;  // degrees about the object's own axes
    } cases[] = {
        {"y", 1, 6, {0, 60, 0}},   // 600 degrees a second at 60 frames
        {"y", 0, 6, {0, 60, 0}},   // whatever the frame time
        {"x", 1, 60, {10, 0, 0}},  // 10 degrees a second
        {"-x", 1, 60, {-10, 0, 0}},   {"z", 1, 30, {0, 0, 5}},
        {"-z", 0.5f, 60, {0, 0, -5}},  // scaled seconds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " at time scale " + std::to_string(c.time_scale));
        set_time_scale(c.time_scale);
        Object* o = make("Spinner");
        // The quarter turn sets the object's own x and z axes apart from the world's, so turning
        // about world axes would fail the check below.
        o->set_euler({0, 90, 0});
        const Quat start = o->rotation();
        auto* spinner = o->add_component<rotate>();
        spinner->rotate_along = c.axis;
        frames(c.frames);
        EXPECT_LT(angle_between(o->rotation(), start * quat_from_euler(c.turned)), 0.01f);
        engine.destroy(o);
        frames(1);
    }
}

TEST_F(BehavioursTest, RotateReportsAnUnknownAxisEveryFrame) {
    std::vector<std::string> lines;
    // The listener writes into `lines` by reference, so it has to be removed before that vector
    // goes out of scope. Matching the object's name in the message keeps other log output out of
    // the count.
    const int listener = add_log_listener([&](LogLevel, std::string_view line) {
        if (line.find("please! check your cordinate for rotating for Sign") !=
            std::string_view::npos)
            lines.emplace_back(line);
    });
    Object* o = make("Sign");
    o->add_component<rotate>()->rotate_along = "w";
    frames(3);
    remove_log_listener(listener);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_LT(angle_between(o->rotation(), Quat(1, 0, 0, 0)), 1e-4f);
}

TEST_F(BehavioursTest, TextureChangerShowsOneTextureEveryInterval) {
    Object* o = make("Billboard");
    auto* renderer = o->add_component<MeshRenderer>();
    auto* changer = o->add_component<Texture_changer>();
    for (const char* name : {"checker", "hazard", "stripes", "white"})
        changer->textures.push_back({name});
    // If texture floor(t / T) modulo four shows at time t, these samples fit only an interval T
    // above 0.28 s and up to 0.35 s: 1.4 s must lie past four intervals, back at the first
    // texture, but short of five. "stripes" has its turn unsampled between 0.5 and 1.1 s.
    struct Step {
        double at;  // seconds of scaled time
        const char* shown;
    } steps[] = {{0.2, "checker"}, {0.5, "hazard"}, {1.1, "white"}, {1.4, "checker"}};
    double clock = 0;
    for (const auto& s : steps) {
        // Runs only the gap since the last sample: 12, 18, 36 and 18 frames, 84 in all for 1.4 s.
        seconds(s.at - clock);
        clock = s.at;
        EXPECT_EQ(renderer->shared_material().texture, s.shown) << "at " << s.at << " s";
    }
}

TEST_F(BehavioursTest, ObjectsEnablingOrDisablingSwitchesOnActivationAndUndoesOnRequest) {
    Object* on = make("On");
    on->set_active(false);
    Object* off = make("Off");
    Object* many_on = make("ManyOn");
    many_on->set_active(false);
    Object* many_off = make("ManyOff");
    for (bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "undone on deactivation" : "kept on deactivation");
        Object* panel = make("Panel");
        // The panel is inactive while its component is filled in, so activating it is what
        // switches the objects. No frame runs before the checks: the switch and its undoing must
        // both happen inside set_active.
        panel->set_active(false);
        auto* switches = panel->add_component<ObjectsEnablingOrDisabling>();
        switches->EnableWithThis = ref(on);
        switches->DisableWithThis = ref(off);
        // The empty second entry checks that a list may hold a reference to nothing.
        switches->EnableWithThisMultiple = {ref(many_on), {}};
        switches->DisableWithThisMultiple = {ref(many_off)};
        switches->NeedOnDeactivate = undo;
        panel->set_active(true);
        EXPECT_TRUE(on->active_self());
        EXPECT_FALSE(off->active_self());
        EXPECT_TRUE(many_on->active_self());
        EXPECT_FALSE(many_off->active_self());
        panel->set_active(false);
        EXPECT_EQ(on->active_self(), !undo);
        EXPECT_EQ(off->active_self(), undo);
        EXPECT_EQ(many_on->active_self(), !undo);
        EXPECT_EQ(many_off->active_self(), undo);
        // Without undo the first pass leaves all four objects switched; the second needs them back
        // in their starting states or its checks would prove nothing.
        for (Object* o : {on, many_on}) o->set_active(false);
        for (Object* o : {off, many_off}) o->set_active(true);
    }
}

TEST_F(BehavioursTest, FrameRateProbeAveragesEachIntervalAndShowsItInDevelopmentBuilds) {
    AppServices app;
    engine.set_service<AppServices>(&app);
    // These totals belong to the run, not to one probe, so they carry over from the release pass
    // to the development pass: the counter goes 0, 1, 2 and the summed rates 60, 120.
    engine.run_wide<HUDFPS>().frame_rates = 0;
    engine.run_wide<HUDFPS>().frame_counter = 0;
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "development build" : "release build");
        app.set_dev_build(dev);
        Object* o = make("Fps");
        auto* label = o->add_component<Text>();
        o->add_component<HUDFPS>();
        set_time_scale(0);
        frames(120);
        EXPECT_EQ(engine.run_wide<HUDFPS>().frame_counter, dev ? 1 : 0)
            << "nothing counted while paused";
        set_time_scale(1);
        // One second and one frame, enough to complete exactly one interval.
        frames(61);
        EXPECT_EQ(engine.run_wide<HUDFPS>().frame_counter, dev ? 2 : 1);
        EXPECT_NEAR(engine.run_wide<HUDFPS>().frame_rates, dev ? 120 : 60, 0.01);
        EXPECT_EQ(label->text, dev ? "60.00 FPS" : "");
        if (dev) {
            EXPECT_EQ(label->color, (Color{0, 1, 0, 1}));
        }
        engine.destroy(o);
        frames(1);
    }
    // `app` is local while the engine belongs to the fixture and outlives it, so the service is
    // withdrawn before the test returns.
    engine.set_service<AppServices>(nullptr);
}

TEST_F(BehavioursTest, SkySpinnerTurnsTheScenesOwnCopyOfTheSky) {
    render.settings().skybox = Asset<MaterialAsset>::load("materials/sky_env4");
    ASSERT_TRUE(render.settings().skybox);
    // Taken before the spinner runs, because the settings refer to a different material
    // afterwards; the last check reads the original through this pointer.
    const MaterialAsset* shared = render.settings().skybox.get();
    auto* spinner = make("Sky")->add_component<sky_box_rotation>();
    seconds(2);
    EXPECT_LE(std::abs(spinner->speed), 3.5f);
    const Material& sky = render.settings().skybox->material;
    // The angle follows from the clock and is not summed frame by frame: at 2 s a speed of 3.5
    // gives 7. The speed may be negative, hence the absolute value above.
    EXPECT_NEAR(sky.get_float("_Rotation"), engine.time().game_clock * spinner->speed, 1e-4);
    EXPECT_EQ(shared->material.get_float("_Rotation"), 0) << "the asset stays as it is";
}

TEST_F(BehavioursTest, RecursiveCallBlinksItsObjectsEveryRealSecondAndAHalf) {
    Object* tip = make("Tip");
    make("Looper")->add_component<recursive_call>()->objects = {ref(tip)};
    set_time_scale(0);  // real time: goes on behind a pause
    frames(1);
    EXPECT_FALSE(tip->active_self());
    // The samples fall at about 1.6, 2.8 and 3.2 s, on either side of the changes at 1.5 and 3 s,
    // so a frame of rounding cannot tip them.
    seconds(1.6);
    EXPECT_TRUE(tip->active_self()) << "shown after 1.5 s";
    seconds(1.2);
    EXPECT_TRUE(tip->active_self()) << "and kept for 1.5 s";
    seconds(0.4);
    EXPECT_FALSE(tip->active_self()) << "hidden again at 3 s";
}

TEST_F(BehavioursTest, RandomTextShowsItsDrawnKeyInThePlayersLanguage) {
    struct French : Translator {
        std::string translate(std::string_view key) override {
            return key == "TIP_A" ? "Astuce A" : key == "TIP_B" ? "Astuce B" : std::string(key);
        }
    } french;
    engine.set_service<Translator>(&french);
    Object* tip = make("Tip");
    auto* text = tip->add_component<Text>();
    tip->add_component<show_random_texts>()->texts = {"TIP_A", "TIP_B"};
    frames(1);
    // The draw is random, so either translation passes; an untranslated key such as "TIP_A" does
    // not.
    EXPECT_TRUE(text->text == "Astuce A" || text->text == "Astuce B") << text->text;
    engine.set_service<Translator>(nullptr);
}

TEST_F(BehavioursTest, InfiniteObjectKeepsTheFirstAcrossScenesAndDropsLaterCopies) {
    engine.run_wide<infinite_object>().objCreated = false;
    Object* first = make("Keeper");
    first->add_component<infinite_object>();
    Object* second = make("Keeper");
    second->add_component<infinite_object>();
    // References are taken before the frame because `second` is destroyed during it: the reference
    // then reads as empty, where the raw pointer would dangle.
    auto kept = ref(first), dropped = ref(second);
    frames(1);
    EXPECT_EQ(kept->scene(), engine.persistent_scene());
    EXPECT_FALSE(dropped);
    engine.run_wide<infinite_object>().objCreated = false;
}

TEST_F(BehavioursTest, PointerMakesWayWhileKeysDriveAndComesBackWhenTheMouseMoves) {
    Input input;
    engine.set_service<Input>(&input);
    auto* hider = make("PointerHide")->add_component<material_changer>();
    frames(1);
    EXPECT_FALSE(hider->cursor_hidden) << "shown until a key drives";
    input.set_key(SDLK_UP, true);
    frames(1);
    EXPECT_TRUE(hider->cursor_hidden);
    input.begin_frame();
    // Noted after begin_frame and before the engine's frame, so the motion counts for the frame
    // being checked while the up key is still down.
    input.note_pointer_motion();
    frames(1);
    EXPECT_FALSE(hider->cursor_hidden) << "the mouse wins while it moves, keys still held";
    input.set_key(SDLK_UP, false);
    input.begin_frame();
    frames(1);
    EXPECT_FALSE(hider->cursor_hidden) << "nothing held, nothing hidden";
    input.set_key(SDLK_LEFT, true);
    frames(1);
    ASSERT_TRUE(hider->cursor_hidden);
    // No frame follows, so the pointer must be given back by the deactivation itself.
    hider->object().set_active(false);
    EXPECT_FALSE(hider->cursor_hidden) << "leaving the race gives the pointer back";
    engine.set_service<Input>(nullptr);
}

TEST_F(BehavioursTest, PositionShakeJittersWithinItsDistanceThenReturns) {
    Object* o = make("Crate");
    o->set_position({1, 2, 3});
    // Qualified because a bare `test` would also find the namespace the fixture takes kFrame from.
    auto* jitter = o->add_component<presentation::test>();
    jitter->_distance = 0.5f;
    jitter->Begin();
    float farthest = 0;
    // Ten frames are 0.17 s, still inside the 0.2 s shake; the five after the loop bring it to
    // 0.25 s, past its end.
    for (int i = 0; i < 10; ++i) {
        frames(1);
        farthest = std::max(farthest, glm::distance(o->position(), Vec3(1, 2, 3)));
    }
    EXPECT_GT(farthest, 0.01f);
    EXPECT_LE(farthest, 0.5f);
    frames(5);
    EXPECT_EQ(o->position(), Vec3(1, 2, 3)) << "back after 0.2 s";
}

}  // namespace
}  // namespace zd::presentation_tests
