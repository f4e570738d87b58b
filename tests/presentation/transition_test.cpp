// The transition family: pop-ups, slides and fades, paused and in play, and their chains.

#include "platform/audio/audio_source.h"
#include "platform/audio/test_clips.h"
#include "platform/core/content.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "presentation/curve_fadeout.h"
#include "presentation/curve_move.h"
#include "presentation/popup_scaling.h"
#include "presentation_fixture.h"

namespace zd::presentation_tests {
namespace {

using namespace presentation;

// Value equals time on this curve, so an eased amount in these tests is simply the step itself.
const AnimationCurve kLinear = AnimationCurve::linear(0, 0, 1, 1);

class TransitionTest : public PresentationTest {
protected:
    // A follow-up object, shown until a run begins.
    Object* follow_up(ChainedTransition* t) {
        // The size is read before the push, so the first follow-up is FollowUp0.
        Object* o = make("FollowUp" + std::to_string(t->next_obj.size()));
        t->next_obj.push_back(ref(o));
        return o;
    }
    // Frames until `done` holds, checked after each frame; -1 when it never does.
    template <class F>
    int frames_until(F done, int limit = 400) {
        // Only frames run in here are counted, and the first possible answer is 1. A test that has
        // already run a frame of its own must add it.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (done()) return n;
        }
        return -1;
    }
};

TEST_F(TransitionTest, PopUpsCompleteInFixedFramesPausedAndInSecondsInPlay) {
    struct Case {
        const char* what;
        bool chains_half_way;  // popup_scaling_disable
        float time_scale, speed;
        // Both counts start at 1 with the first frame after the panel is activated.
        int complete_after;    // frames
        int follow_ups_after;  // frames
    } cases[] = {
        {"pause panel", false, 0, 1, 34, 35},
        {"in play, about a second", false, 1, 1, 61, 62},
        {"chains half way, speed 2: about 0.25 s, complete in about 0.5 s", true, 1, 2, 30, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Object* panel = nullptr;
        PopupTransition* popup = nullptr;
        if (c.chains_half_way)
            popup = on_hidden<popup_scaling_disable>("Pop", panel);
        else
            popup = on_hidden<popup_scaling>("Pop", panel);
        // All settings are made while the panel is still inactive, because activating it is what
        // begins the run.
        popup->curve = kLinear;
        popup->speed = c.speed;
        popup->initial_scale_factor = 0.2f;
        popup->final_scale_factor = 1;
        Object* next = follow_up(popup);
        set_time_scale(c.time_scale);
        panel->set_active(true);

        int complete = -1, shown = -1;
        // The loop stops only when both events have been seen, since their order differs: the
        // half-way case shows its follow-up at frame 16 and completes at 30, the others complete
        // first. An event that never comes leaves its -1, which then fails the comparison.
        for (int n = 1; n <= 100 && (complete < 0 || shown < 0); ++n) {
            frames(1);
            if (n == 1) {
                EXPECT_FALSE(next->active_self()) << "hidden as the run begins";
            }
            if (complete < 0 && popup->complete()) complete = n;
            if (shown < 0 && next->active_self()) shown = n;
        }
        EXPECT_EQ(complete, c.complete_after);
        EXPECT_EQ(shown, c.follow_ups_after);
        if (c.time_scale == 0) {
            EXPECT_FLOAT_EQ(popup->object().local_scale().x, 1);
        }
        // The follow-up is an object of its own, so it is destroyed beside the panel, and a frame
        // is run before the next case builds its pair.
        engine.destroy(panel);
        engine.destroy(next);
        frames(1);
    }
}

TEST_F(TransitionTest, SoundDrivenPopUpFollowsItsSoundAndDropsItsEffectAtThreeTenths) {
    std::vector<std::string> played;
    // Each start of a clip adds its name, so the size of the list tells how often the sound was
    // started.
    audio.set_play_listener([&](const audio::PlayRecord& r) { played.push_back(r.clip); });
    // The template is called spark and the object in it Spark. The pop-up refers to the first
    // name; the search further down uses the second and so waits for an instance.
    engine.content().add_template(
        "spark",
        engine.content().parse_object(Value::parse(R"({"name": "Spark"})"), "<spark>", ""));
    Object* panel = nullptr;
    auto* popup = on_hidden<popup_scaling>("Pop", panel);
    popup->object().add_component<AudioSource>();
    popup->object().set_position({40, 30, 0});
    popup->curve = kLinear;
    popup->is_sound_depended = true;
    // The second argument gives the length: half of mix_rate is half a second, the value expected
    // in sound_time.
    popup->hit_sound =
        ClipAsset{"pop", audio::test::constant_clip(0.5f, audio::mix_rate / 2, "pop")};
    popup->sound_end_effect = TemplateRef{"spark"};
    panel->set_active(true);
    frames(1);
    EXPECT_EQ(played, std::vector<std::string>{"pop"});
    EXPECT_FLOAT_EQ(popup->sound_time, 0.5f);

    // One frame has already run, so 9 more make this the tenth frame of the run: 0.3 x 0.5 s =
    // 0.15 s, or 9 frames, and then one.
    const int at_step = frames_until([&] { return engine.find("Spark") != nullptr; });
    EXPECT_EQ(at_step, 9) << "0.3 of half a second is 9 frames; the step comes on the next";
    EXPECT_EQ(played.size(), 2u) << "the sound again at 0.3";
    const Object* spark = engine.find("Spark");
    EXPECT_EQ(spark->position(), Vec3(40, 30, -22));
    EXPECT_FALSE(popup->is_sound_depended) << "sound-driven once only";

    // Switching the panel off and on begins a second run. One frame plus 60 gives 61, the count of
    // the in-play case at speed 1 in the test above.
    panel->set_active(false);
    panel->set_active(true);
    frames(1);
    EXPECT_EQ(played.size(), 2u) << "a later run plays no sound";
    EXPECT_EQ(frames_until([&] { return popup->complete(); }), 60) << "its own pace from now on";
}

TEST_F(TransitionTest, CurveMoveTellsTheHudOnceAtFourTenthsAndWaitsForAds) {
    Object* hud = make("RaceHUD");
    hud->set_tag("ingamegui");
    auto* gui = hud->add_component<SuccessListener>();
    Object* rate_us = make("RatePanel");
    rate_us->set_active(false);
    Object* panel = nullptr;
    auto* slide = on_hidden<curveMove>("Slide", panel);
    slide->object().set_position({300, 100, 0});
    slide->curve = kLinear;
    slide->effect_completed_msg = true;
    slide->rateUs = ref(rate_us);
    Object* next = follow_up(slide);

    // The listener is never reset, so its total must equal the number of the run: 1 after the
    // first activation, 2 after the second.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("activation " + std::to_string(run));
        panel->set_active(true);
        frames(1);
        EXPECT_FALSE(next->active_self()) << "hidden as the run begins";
        // This stops being updated once the notice arrives, so it keeps the step with which the
        // telling frame began. It must have reached 0.4, while one frame (1/60) earlier it was
        // still below: anything from 0.4 to just under 0.4167 passes.
        float before = slide->incrementStep;
        const int told = frames_until([&] {
            if (gui->notices < run) before = slide->incrementStep;
            return gui->notices == run;
        });
        EXPECT_GT(told, 0);
        EXPECT_GE(before, 0.4f);
        EXPECT_LT(before - 1.0f / 60, 0.4f) << "on the first frame at 0.4";
        EXPECT_TRUE(next->active_self());

        // A house ad on screen, then the rate-us panel: the slide stands still meanwhile.
        engine.run_wide<Custom_Interstitial>().custom_ins_started = true;
        // Position and step are taken before the wait. Without the hold, 20 frames would add about
        // a third to the step.
        const Vec3 at = slide->object().position();
        const float s = slide->incrementStep;
        frames(20);
        EXPECT_EQ(slide->object().position(), at);
        EXPECT_EQ(slide->incrementStep, s);
        // The ad flag is cleared and the panel shown with no frame in between, so the slide gets
        // no chance to move and the second hold is due to the panel alone.
        engine.run_wide<Custom_Interstitial>().custom_ins_started = false;
        rate_us->set_active(true);
        frames(20);
        EXPECT_EQ(slide->incrementStep, s);
        rate_us->set_active(false);
        frames(1);
        EXPECT_GT(slide->incrementStep, s) << "and goes on afterwards";

        frames_until([&] { return slide->complete(); });
        EXPECT_EQ(gui->notices, run) << "once per activation";
        // The slide ends where it was placed before its first run, also after the second
        // activation, so the resting place does not drift from run to run.
        EXPECT_LT(glm::distance(slide->object().position(), Vec3(300, 100, 0)), 1e-3f);
        panel->set_active(false);
    }
}

TEST_F(TransitionTest, CurveMoveStartsItsDistanceAwayAndCompletesIn41PausedFrames) {
    Object* panel = nullptr;
    auto* slide = on_hidden<curveMove>("Slide", panel);
    // A quarter turn about z lays the object's own x axis along the world's y, so a start on the
    // negative side of its x appears below, with the world x still 0.
    slide->object().set_euler({0, 0, 90});  // slides along its own axes
    slide->curve = kLinear;
    set_time_scale(0);
    panel->set_active(true);
    frames(1);
    EXPECT_NEAR(slide->object().position().x, 0, 1e-3);
    EXPECT_LT(slide->object().position().y, -150.0f) << "comes in from below";
    // The added one is the frame already run for the position checks.
    EXPECT_EQ(frames_until([&] { return slide->complete(); }) + 1, 41);
}

TEST_F(TransitionTest, CurveMoveDisableSwitchesItselfOffAtRest) {
    for (bool quick : {false, true}) {
        SCOPED_TRACE(quick ? "slides in" : "already at rest");
        Object* panel = nullptr;
        auto* slide = on_hidden<curve_move_disable>("Slide", panel);
        slide->object().set_position({5, 6, 7});
        slide->curve = kLinear;
        slide->QuickSlideOnActivate = quick;
        panel->set_active(true);
        // The slide's own object is watched here, not the panel, which stays active.
        const int off = frames_until([&] { return !slide->object().active_self(); });
        if (quick) {
            // More than 10 frames shows that it really travelled; 62 allows a run of about a
            // second.
            EXPECT_GT(off, 10);
            EXPECT_LE(off, 62);
        } else {
            EXPECT_EQ(off, 1) << "stands at rest on its first frame";
        }
        EXPECT_LT(glm::distance(slide->object().position(), Vec3(5, 6, 7)), 1e-5f);
        engine.destroy(panel);
        frames(1);
    }
}

TEST_F(TransitionTest, CurveFadeoutStartsHalfSeenThenUnseenAndEndsOpaque) {
    Object* panel = nullptr;
    auto* fade = on_hidden<curve_fadeout>("Fade", panel);
    auto* picture = fade->object().add_component<RawImage>();
    // The alpha of 0.8 is overwritten by the fade, while the colour has to survive it, as the
    // check on red shows.
    picture->color = {0.2f, 0.4f, 0.6f, 0.8f};
    fade->curve = kLinear;
    float first_alpha[2];
    // The same component goes through two runs: the first begins at alpha 0.5, the second at 0,
    // and both end opaque.
    for (float& alpha : first_alpha) {
        panel->set_active(true);
        frames(1);
        alpha = picture->color.a;
        frames_until([&] { return fade->complete(); });
        // The tolerance is a little more than one frame's step of 1/60.
        EXPECT_NEAR(picture->color.a, 1, 0.02);
        EXPECT_FLOAT_EQ(picture->color.r, 0.2f);
        panel->set_active(false);
    }
    EXPECT_NEAR(first_alpha[0], 0.5f, 0.01);
    EXPECT_NEAR(first_alpha[1], 0.0f, 0.01);
}

TEST_F(TransitionTest, CurveFadeoutImageCountsSlowMotionAsPausedThenChains) {
    struct Case {
        float time_scale;
        bool paused_step;
    } cases[] = {{0.3f, true}, {0.9f, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.time_scale));
        Object* panel = nullptr;
        auto* fade = on_hidden<curve_fadeout_image>("Fade", panel);
        auto* picture = fade->object().add_component<Image>();
        fade->curve = AnimationCurve::linear(0, 0, 1, 0);  // only the paused step moves it
        fade->should_disable = true;
        Object* next = follow_up(fade);
        // Hidden by hand, so the last check does not depend on the run hiding it.
        next->set_active(false);
        set_time_scale(c.time_scale);
        panel->set_active(true);
        frames(1);
        const float paused = c.paused_step ? 0.03f : 0.0f;
        // Below time scale 1 a fixed 0.03 is added to the scaled frame time. At 0.3 the step is
        // 0.03 + 0.005 = 0.035, at 0.9 it is 0.045, and at 1 only 1/60.
        EXPECT_NEAR(fade->incrementStep, paused + c.time_scale / 60, 1e-5);
        // Alpha goes from a half towards 1 by the paused step alone: 0.5 + 0.5 x 0.03 = 0.515, or
        // 0.5 at full speed.
        EXPECT_NEAR(picture->color.a, 0.5f + 0.5f * paused, 1e-5) << "blended by s";

        // Completion and switching off are one frame apart: the object is still active on the
        // frame that completes, and the next one hides it and shows the follow-up.
        frames_until([&] { return fade->complete(); });
        EXPECT_TRUE(fade->object().active_self());
        frames(1);
        EXPECT_FALSE(fade->object().active_self()) << "switched itself off";
        EXPECT_TRUE(next->active_self()) << "and showed what comes next";
        engine.destroy(panel);
        engine.destroy(next);
        frames(1);
    }
}

}  // namespace
}  // namespace zd::presentation_tests
