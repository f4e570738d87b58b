/*
 * Checks when sequences resume, counted in engine frames. A Runner's coroutines append a word to
 * its seen list as they pass their waits, and the fixture steps the engine until a given word is
 * the newest one. The number of steps taken is the result most tests compare, so a sequence has to
 * be started before the stepping begins.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "support/frame.h"

namespace zd::test {
namespace {


class Runner : public Behaviour {
public:
    std::vector<std::string> seen;
    Sequence scaled(double s) {
        co_await wait_seconds(s);
        seen.push_back("scaled");
    }
    Sequence real(double s) {
        co_await wait_real_seconds(s);
        seen.push_back("real");
    }
    Sequence frames(int n) {
        seen.push_back("begin");
        co_await wait_frames(n);
        seen.push_back("frames");
    }
    Sequence inner() {
        co_await wait_frames(1);
        seen.push_back("inner");
    }
    Sequence outer() {
        co_await inner();
        seen.push_back("outer");
    }
    // The flag is read through the pointer while the sequence waits, so it has to outlive the
    // wait.
    Sequence until(bool* flag) {
        co_await wait_until([flag] { return *flag; });
        seen.push_back("until");
    }
    Sequence self_stop() {
        co_await wait_frames(1);
        stop_sequences();
        seen.push_back("after-stop");  // runs to its next wait, then it is gone
        co_await wait_frames(1);
        seen.push_back("never");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { runner = engine.create_object("r")->add_component<Runner>(); }
    // Returns how many frames it ran until the newest entry was the given word, or -1 at the
    // limit. It looks only after a frame, so a word that was already last gives 1.
    int frames_until(const std::string& what, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            engine.frame(kFrame);
            if (!runner->seen.empty() && runner->seen.back() == what) return i;
        }
        return -1;
    }
    Engine engine;
    Runner* runner = nullptr;
};

TEST_F(SequenceTest, ScaledWaitFollowsTimeScale) {
    runner->start_sequence(runner->scaled(0.1));
    EXPECT_EQ(frames_until("scaled"), 6);
    engine.time().time_scale = 0.2f;
    // Without this the old "scaled" would still be last and the next count would be 1.
    runner->seen.clear();
    runner->start_sequence(runner->scaled(0.2));
    EXPECT_EQ(frames_until("scaled"), 60) << "0.2 s at scale 0.2 is one real second";
}

TEST_F(SequenceTest, TimeScaleZeroStopsScaledButNotRealWaits) {
    engine.time().time_scale = 0;
    runner->start_sequence(runner->scaled(0.05));
    runner->start_sequence(runner->real(1.8));
    // 1.8 s at 60 frames a second is 108 frames.
    EXPECT_EQ(frames_until("real"), 108);
    for (int i = 0; i < 100; ++i) engine.frame(kFrame);
    EXPECT_EQ(runner->seen, std::vector<std::string>{"real"});
    engine.time().time_scale = 1;
    // None of the 0.05 s passed while the scale was zero, so all three frames of it are still to
    // come.
    EXPECT_EQ(frames_until("scaled"), 3);
}

TEST_F(SequenceTest, RunsAtOnceToFirstWaitThenCountsFrames) {
    runner->start_sequence(runner->frames(2));
    // No frame has run yet: start_sequence itself runs the body up to its first wait.
    EXPECT_EQ(runner->seen, std::vector<std::string>{"begin"});
    EXPECT_EQ(frames_until("frames"), 2);
}

TEST_F(SequenceTest, NestedSequencesAndConditions) {
    runner->start_sequence(runner->outer());
    // The outer sequence goes on in the same frame in which the inner one ends.
    EXPECT_EQ(frames_until("outer"), 1);
    EXPECT_EQ(runner->seen, (std::vector<std::string>{"inner", "outer"}));
    bool flag = false;
    runner->start_sequence(runner->until(&flag));
    for (int i = 0; i < 5; ++i) engine.frame(kFrame);
    EXPECT_EQ(runner->seen.size(), 2u);
    flag = true;
    EXPECT_EQ(frames_until("until"), 1);
}

TEST_F(SequenceTest, DeactivationDestroyAndStopEndSequences) {
    runner->start_sequence(runner->scaled(0.1));
    runner->object().set_active(false);
    runner->object().set_active(true);
    // The wait would be over after 6 frames, so 20 leave it ample time to show up.
    for (int i = 0; i < 20; ++i) engine.frame(kFrame);
    EXPECT_TRUE(runner->seen.empty()) << "deactivation ends the owner's sequences";

    runner->start_sequence(runner->scaled(0.1), "named");
    runner->start_sequence(runner->real(0.1), "other");
    runner->stop_sequence("named");
    EXPECT_EQ(frames_until("real"), 6);
    // Both waits last 0.1 s, so a "named" sequence still running would have added its entry by
    // now.
    EXPECT_EQ(runner->seen.size(), 1u);

    runner->start_sequence(runner->self_stop());
    for (int i = 0; i < 5; ++i) engine.frame(kFrame);
    EXPECT_EQ(runner->seen.back(), "after-stop");

    runner->start_sequence(runner->scaled(0.1));
    engine.destroy(&runner->object());
    for (int i = 0; i < 20; ++i) engine.frame(kFrame);
    // The runner goes with its object, so the engine is asked instead of the seen list.
    EXPECT_EQ(engine.running_sequences(), 0u);
}

}  // namespace
}  // namespace zd::test
