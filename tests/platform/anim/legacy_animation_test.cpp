/*
 * Checks LegacyAnimation, which plays clips by name instead of through a state graph. Its two
 * clips hold x at 0 and at 10, so the object's position tells how far one has blended into the
 * other, and the event argument tells which clip sent it.
 */
#include "platform/anim/legacy_animation.h"

#include "anim_fixture.h"

namespace zd::test {
namespace {

// A clip that holds the object's x at one value.
std::string hold_x(float x, bool loop) {
    // The whole part of x also becomes the tick argument: hold_x(10, true) sends tick:10.
    const std::string v = std::to_string(x);
    return R"({"length": 1, "loop": )" + std::string(loop ? "true" : "false") +
           R"(, "tracks": [{"property": "position", "curves": [[[0, )" + v + ", 0, 0], [1, " + v +
           R"(, 0, 0]], null, null]}], "events": [{"time": 0.5, "op": "tick", "arg": )" +
           std::to_string(static_cast<int>(x)) + "}]}";
}

class LegacyAnimationTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        assets.clip("ui/rest", hold_x(0, false));
        assets.clip("ui/away", hold_x(10, true));
        object = build(R"({"name": "Panel", "components": [{"type": "Receiver"},
            {"type": "LegacyAnimation", "clip": "ui/rest", "clips": ["ui/away"]}]})");
        anim = object->get_component<LegacyAnimation>();
    }
    Object* object = nullptr;
    LegacyAnimation* anim = nullptr;
};

TEST_F(LegacyAnimationTest, TheDefaultClipPlaysOnActivationAndStopsAtItsEnd) {
    engine.frame(kFrame);
    EXPECT_TRUE(anim->is_playing());
    EXPECT_TRUE(anim->is_playing("rest"));
    // With the first frame this makes 61 frames, just past the end of the one-second clip.
    run(1.0f);
    EXPECT_FALSE(anim->is_playing());
    EXPECT_EQ(Receiver::heard, std::vector<std::string>{"tick:0"});
    EXPECT_FALSE(anim->play("nowhere"));
    EXPECT_TRUE(anim->play("ui/away")) << "the full asset name works too";
    EXPECT_TRUE(anim->is_playing("away"));
}

TEST_F(LegacyAnimationTest, CrossFadeBlendsIntoTheNextClip) {
    engine.frame(kFrame);
    anim->cross_fade("away", 1.0f);
    // Halfway through the fade x is midway between 0 and 10. Both clips have passed their event at
    // 0.5 by now, yet only tick:10 is heard.
    run(0.5f);
    EXPECT_NEAR(object->local_position().x, 5, 0.01);
    EXPECT_EQ(Receiver::heard, std::vector<std::string>{"tick:10"})
        << "only the clip fading in sends its events";
    anim->cross_fade("away", 1.0f);  // already playing: goes on
    // The fade reaches 1.1 s in total and is complete. Had the second call begun it again, only
    // 0.6 s would have passed and x would fall short of 10.
    run(0.6f);
    EXPECT_NEAR(object->local_position().x, 10, 1e-4);
    EXPECT_TRUE(anim->is_playing("away"));
    anim->stop();
    EXPECT_FALSE(anim->is_playing());
}

}  // namespace
}  // namespace zd::test
