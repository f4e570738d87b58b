// Best times and medals in the saved state: a first win sets the best, a slower run keeps it,
// a faster one replaces it, and the best medal only ever rises.

#include "replay/best_times.h"

#include <gtest/gtest.h>

#include "common/prefs.h"
#include "platform/core/engine.h"
#include "platform/services/prefs_store.h"

namespace zd::replay {
namespace {

// Each test starts with an empty in-memory store registered with its own engine, so what one test
// records can't reach another.
class BestTimes : public ::testing::Test {
protected:
    void SetUp() override { engine.set_service<PrefsStore>(store.get()); }
    // Declared before the engine, so it is destroyed after it: the engine is handed only a plain
    // pointer.
    std::unique_ptr<PrefsStore> store = PrefsStore::in_memory();
    Engine engine;
    const MedalTimes times{30.0f, 33.0f, 37.5f};
};

TEST_F(BestTimes, AMedalIsWonAtOrUnderItsTime) {
    // The limits hold to the hundredth: 30.004 still earns gold, 30.01 doesn't.
    const struct {
        double seconds;
        Medal medal;
    } cases[] = {{12, Medal::gold},    {30, Medal::gold},     {30.004, Medal::gold},
                 {30.01, Medal::silver}, {33, Medal::silver}, {37.5, Medal::bronze},
                 {37.51, Medal::none},   {200, Medal::none}};
    for (const auto& c : cases) EXPECT_EQ(medal_for(c.seconds, times), c.medal) << c.seconds;
    EXPECT_EQ(medal_for(1, MedalTimes{}), Medal::none) << "a level without medal times";
}

TEST_F(BestTimes, TheBestTimeAndMedalOnlyImprove) {
    // 34.56 misses silver's 33 but is within bronze's 37.5; bronze is saved as 1.
    auto r = record_finish(engine, 4, 34.56, times);
    EXPECT_TRUE(r.new_best);
    EXPECT_EQ(r.medal, Medal::bronze);
    EXPECT_FLOAT_EQ(prefs::get_float(engine, "best_time_4"), 34.56f);
    EXPECT_EQ(prefs::get_int(engine, "best_medal_4"), 1);

    r = record_finish(engine, 4, 40.0, times);  // slower: nothing changes
    EXPECT_FALSE(r.new_best);
    EXPECT_NEAR(r.best, 34.56, 1e-4);
    // The medal returned is for this run alone: 40.0 is over 37.5, while the saved bronze stays.
    EXPECT_EQ(r.medal, Medal::none);
    EXPECT_FLOAT_EQ(prefs::get_float(engine, "best_time_4"), 34.56f);
    EXPECT_EQ(prefs::get_int(engine, "best_medal_4"), 1);

    // The saved float is about 34.5600014, so a bare comparison with the double 34.56 would take
    // the same time for a faster one.
    EXPECT_FALSE(record_finish(engine, 4, 34.56, times).new_best) << "an equal time is no new best";

    r = record_finish(engine, 4, 29.9, times);
    EXPECT_TRUE(r.new_best);
    EXPECT_EQ(best_medal(engine, 4), Medal::gold);
    EXPECT_EQ(medal_count(engine, Medal::gold, 50), 1);
    // The level counts only under its best medal, so gold takes it out of the bronze count.
    EXPECT_EQ(medal_count(engine, Medal::bronze, 50), 0);
    EXPECT_FALSE(best_time(engine, 5).has_value()) << "other levels are untouched";
}

TEST_F(BestTimes, TimesReadAsMinutesSecondsAndHundredths) {
    // Rounding comes before the split into minutes, so 119.996 carries to 2:00.00, not 1:60.00.
    // Minutes run past 59: 3725.5 is 62 * 60 + 5.5.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00.00"}, {5.004, "0:05.00"}, {65.42, "1:05.42"}, {119.996, "2:00.00"},
                 {3725.5, "62:05.50"}};
    for (const auto& c : cases) EXPECT_EQ(time_text(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace zd::replay
