/*
 * Checks what happens when a race ends: the payout, the level unlock, the paid or expired revive,
 * and the panels that follow a win. The result enters through game_is_ended, which pays into the
 * stored total_coins, may raise levels_unlocked, and opens the success or failure panel. Tests
 * seed the preferences first and measure the difference afterwards, so a payment made twice shows
 * up as a wrong total. Revive cases run the offer's five-second timer in game time, which means
 * the time scale matters to them. The reward table and the star total are also tested directly,
 * without playing out a result.
 */
#include <climits>

#include "hud/level_reward.h"
#include "hud/star_total.h"
#include "hud_fixture.h"

namespace zd::test {
namespace {

// From level 10 on the pay is fixed, and every row fits 150 times two thirds of the level, rounded
// down: level 13 gives 8.67, cut to 8, so 1200, the same as level 12. Below level 10 the pay is
// drawn between 450 and 499, both ends included.
TEST(LevelReward, NewestLevelPaysByItsNumber) {
    Random random(7);
    struct Case {
        int level, coins;
    } cases[] = {{10, 900},  {11, 1050}, {12, 1200}, {13, 1200},
                 {14, 1350}, {15, 1500}, {20, 1950}, {30, 3000}};
    for (const auto& c : cases)
        EXPECT_EQ(reward::newest_level_coins(c.level, random), c.coins) << c.level;
    // Twenty draws per level test the range rather than one lucky value; level 0 is included as
    // the lowest input.
    for (int level = 0; level <= 9; ++level)
        for (int draw = 0; draw < 20; ++draw) {
            const int coins = reward::newest_level_coins(level, random);
            EXPECT_GE(coins, 450);
            EXPECT_LE(coins, 499);
        }
}

using ResultTest = HudTest;

// A win on the newest level, where level equals unlocked, pays in full and unlocks the next one.
// An older level is a replay: it pays 25 and leaves the unlocked count alone, as with level 3 of
// 8.
TEST_F(ResultTest, WinPaysOnceUnlocksTheNewestLevelAndShowsTheSuccessPanel) {
    struct Case {
        int level, unlocked, coins_before;
        int min_paid, max_paid;
        int unlocked_after;
    } cases[] = {
        {5, 5, 10, 450, 499, 6},  // newest low level: random pay
        {3, 8, 100, 25, 25, 8},   // a replay
        {13, 13, 0, 1200, 1200, 14}, {9, 9, 0, 450, 499, 10}, {10, 10, 0, 900, 900, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        again();
        prefs::set_int(*engine, "levels_unlocked", c.unlocked);
        prefs::set_int(*engine, "total_coins", c.coins_before);
        // Set to 1 beforehand so that the 0 read below must have been written by the win.
        prefs::set_int(*engine, "Playing_first_time", 1);
        engine->run_wide<GameManager>().level_no = hud->level_no = c.level;
        // Stands for the slow motion of a win, which the result has to end by setting the scale
        // back to 1.
        engine->time().time_scale = 0.2f;
        hud_object->send_message("game_is_ended", true);
        // The result may be reported more than once. Paying again would turn 25 into 50, or at
        // least 450 into 900, and break the row's upper bound.
        hud_object->send_message("game_is_ended", true);

        const int paid = prefs::get_int(*engine, "total_coins") - c.coins_before;
        EXPECT_GE(paid, c.min_paid);
        EXPECT_LE(paid, c.max_paid);
        EXPECT_EQ(hud->level_coins, paid) << "a second result message pays nothing";
        EXPECT_EQ(text("SuccessPanel/Coins"), std::to_string(paid));
        EXPECT_EQ(prefs::get_int(*engine, "levels_unlocked"), c.unlocked_after);
        EXPECT_EQ(prefs::get_int(*engine, "Playing_first_time"), 0);
        EXPECT_TRUE(shown("SuccessPanel"));
        EXPECT_FALSE(shown("FailPanel"));
        EXPECT_EQ(time_scale(), 1);
        EXPECT_TRUE(hud->timer_Stopped);
    }
}

// Both the player's and the opponents' cars are found by tag and removed. A loss also closes an
// open pause panel and leaves the time scale at 0, unlike a win, which sets it to 1.
TEST_F(ResultTest, ResultRemovesEveryCarAndALossStopsTime) {
    Object* player = engine->create_object("Player");
    player->set_tag("car");
    Object* opponent = engine->create_object("Opponent");
    opponent->set_tag("AI_Car");
    at("PausePanel")->set_active(true);
    hud->game_is_ended(false);
    // Lets one frame pass before searching, so a removal that is put off to the end of the frame
    // has taken place.
    engine->frame(kFrame);
    EXPECT_TRUE(engine->find_all_with_tag("car").empty());
    EXPECT_TRUE(engine->find_all_with_tag("AI_Car").empty());
    EXPECT_TRUE(shown("FailPanel"));
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_FALSE(shown("SuccessPanel"));
    EXPECT_EQ(time_scale(), 0);
}

// The replay pays 25 and the video adds 50 more, so 1000 becomes 1075. Both labels show the 50
// that the video added, not the total of 75.
TEST_F(ResultTest, DoublingAReplayMakesSeventyFiveInAll) {
    prefs::set_int(*engine, "levels_unlocked", 8);
    prefs::set_int(*engine, "total_coins", 1000);
    hud->level_no = 3;
    hud->game_is_ended(true);
    hud->reward_video_add_coins();
    EXPECT_EQ(prefs::get_int(*engine, "total_coins"), 1075);
    EXPECT_TRUE(shown("SuccessPanel/DoubledPanel"));
    EXPECT_EQ(text("SuccessPanel/DoubledPanel/Coins"), "50");
    EXPECT_EQ(text("SuccessPanel/Coins"), "50");
    click("SuccessPanel/DoubledPanel/OkButton");
    EXPECT_FALSE(shown("SuccessPanel/DoubledPanel"));
}

// A purse near the int limit stays full: a payout, the doubling and the share bonus never wrap
// it negative.
TEST_F(ResultTest, CoinsNearTheLimitStayFull) {
    prefs::set_int(*engine, "levels_unlocked", 8);
    // Only 10 coins of room are left, so even the smallest payout of 25 passes the limit and must
    // stop at INT_MAX.
    prefs::set_int(*engine, "total_coins", INT_MAX - 10);
    hud->level_no = 3;
    hud->game_is_ended(true);
    EXPECT_EQ(prefs::get_int(*engine, "total_coins"), INT_MAX);
    hud->reward_video_add_coins();
    EXPECT_EQ(prefs::get_int(*engine, "total_coins"), INT_MAX);
    hud->share_game();
    EXPECT_EQ(prefs::get_int(*engine, "total_coins"), INT_MAX);
}

// A revive costs 500 and having exactly that much is enough. One coin less leaves the purse
// untouched, keeps the offer open and shows the notice.
TEST_F(ResultTest, PayingForARevive) {
    struct Case {
        int coins;
        bool revived;
        int coins_after;
    } cases[] = {{500, true, 0}, {1200, true, 700}, {499, false, 499}, {0, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        again();
        prefs::set_int(*engine, "total_coins", c.coins);
        hud->get_Paid_Life();
        run_seconds(1);
        const float drained = fill("ReviveOffer/Timer");
        // One of the timer's five seconds is gone, leaving four fifths of the bar.
        EXPECT_NEAR(drained, 0.8f, 0.01f);
        click("ReviveOffer/PayButton");
        EXPECT_EQ(prefs::get_int(*engine, "total_coins"), c.coins_after);
        // The starter hears one message for a paid revive and none for a refused one.
        EXPECT_EQ(starter->heard.size(), c.revived ? 1u : 0u);
        EXPECT_EQ(shown("ReviveOffer"), !c.revived);
        EXPECT_EQ(shown("NotEnoughCoins"), !c.revived);
        run_seconds(1);
        if (c.revived) {
            EXPECT_EQ(fill("ReviveOffer/Timer"), 1) << "the next offer starts full";
        } else {
            // A full second has passed with the notice open, yet the bar stands where it was
            // before the click.
            EXPECT_FLOAT_EQ(fill("ReviveOffer/Timer"), drained) << "the notice holds the timer";
            click("NotEnoughCoins/OkButton");
            EXPECT_FALSE(shown("NotEnoughCoins"));
        }
    }
}

// Closing the notice in scene "2" must set the time scale back to 1 and mark the run-wide HUD as
// waiting, or the offer's timer would stand still.
TEST_F(ResultTest, ClosingTheNoticeLetsTheTimerRunOnInTheRaceScene) {
    engine->content().add_scene(SceneDesc{"2", "", {}});
    engine->scenes().load_now("2");
    // The scene change calls for a new HUD, so hud and hud_object are pointed at the one built
    // here before they are used again.
    hud_object = engine->instantiate(TemplateRef{"hud/race_hud"});
    hud = hud_object->get_component<InGameGUI>();
    engine->frame(kFrame);
    hud->get_Paid_Life();
    // Argument 0 is the paid way; no coins were stored, so it ends in the notice.
    hud->Give_The_Life(0);
    engine->time().time_scale = 0;
    click("NotEnoughCoins/OkButton");
    EXPECT_EQ(time_scale(), 1);
    EXPECT_TRUE(engine->run_wide<InGameGUI>().is_Waiting);
    run_seconds(1);
    EXPECT_NEAR(fill("ReviveOffer/Timer"), 0.8f, 0.01f);
}

TEST_F(ResultTest, ExpiredReviveTimerEndsTheRaceAsLostOnce) {
    prefs::set_int(*engine, "total_coins", 40);
    hud->get_Paid_Life();
    EXPECT_TRUE(shown("ReviveOffer"));
    EXPECT_FALSE(shown("AirTimePanel"));
    // Stops just short of five seconds; the next 0.2 carries the timer to 5.1 and past its end.
    run_seconds(4.9);
    EXPECT_FALSE(hud->once_new_Life);
    run_seconds(0.2);
    EXPECT_TRUE(hud->once_new_Life);
    EXPECT_FALSE(shown("ReviveOffer"));
    run_seconds(0.2);
    EXPECT_TRUE(shown("FailPanel"));
    EXPECT_EQ(time_scale(), 0);
    // The loss stopped time, so it is started again to see whether the expired timer ends the race
    // a second time. One failure sound in the list shows that it did not.
    engine->time().time_scale = 1;
    run_seconds(1);
    EXPECT_EQ(sounds->heard, std::vector<std::string>{"play_generic_mission_fail"});
    EXPECT_EQ(prefs::get_int(*engine, "total_coins"), 40);

    // Enough for the 500 a revive costs, so the refusal below is due to the expired offer and not
    // to the purse.
    prefs::set_int(*engine, "total_coins", 900);
    hud->Give_The_Life(1);  // a revive video that ends too late
    hud->Give_The_Life(0);
    EXPECT_TRUE(starter->heard.empty());
    EXPECT_EQ(prefs::get_int(*engine, "total_coins"), 900);
    EXPECT_TRUE(shown("FailPanel"));
}

// The stored answer is -1 when the player was never asked, 0 for no and 1 for yes. On an even
// level, -1 opens the question, 1 opens the rate panel unless it was already pressed, and 0 opens
// neither.
TEST_F(ResultTest, RatePanelOpensOnEvenLevelsUntilRated) {
    struct Case {
        int level, yes_no, pressed;
        bool question, panel;
    } cases[] = {
        {1, 1, 0, false, false},  // no check after level 1
        {1, -1, 0, false, false}, {2, 1, 0, false, true},  {3, 1, 0, false, false},
        {4, 1, 0, false, true},   {4, 1, 1, false, false},  // rated already
        {4, -1, 0, true, false},  // asked whether the player likes the game first
        {6, 0, 0, false, false},  // said no
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " answer " + std::to_string(c.yes_no));
        again();
        prefs::set_int(*engine, "yes_no_rate_us", c.yes_no);
        prefs::set_int(*engine, "rate_us_pressed", c.pressed);
        // Far above the levels in the table, so every win is a replay and no unlock mixes into the
        // result.
        prefs::set_int(*engine, "levels_unlocked", 30);
        engine->run_wide<GameManager>().level_no = hud->level_no = c.level;
        hud->game_is_ended(true);
        EXPECT_EQ(shown("SuccessPanel/RateCheck"), c.question);
        EXPECT_EQ(shown("SuccessPanel/RatePanel"), c.panel);
    }
}

TEST_F(ResultTest, LikeTheGameQuestionLeadsToTheRatePanel) {
    engine->run_wide<GameManager>().level_no = hud->level_no = 2;
    prefs::set_int(*engine, "yes_no_rate_us", -1);
    hud->game_is_ended(true);
    // Yes stores the answer and opens the rate panel at once, without waiting for another win.
    click("SuccessPanel/RateCheck/YesButton");
    EXPECT_FALSE(shown("SuccessPanel/RateCheck"));
    EXPECT_EQ(prefs::get_int(*engine, "yes_no_rate_us"), 1);
    EXPECT_TRUE(shown("SuccessPanel/RatePanel"));
    click("SuccessPanel/RatePanel/RateButton");
    EXPECT_EQ(prefs::get_int(*engine, "rate_us_pressed"), 1);
    EXPECT_FALSE(shown("SuccessPanel/RatePanel"));
}

TEST_F(ResultTest, SharingPaysAHundredCoins) {
    prefs::set_int(*engine, "total_coins", 10);
    // A panel counts as shown only under an active parent, so the success panel is opened before
    // its share panel.
    at("SuccessPanel")->set_active(true);
    at("SuccessPanel/SharePanel")->set_active(true);
    click("SuccessPanel/SharePanel/ShareButton");
    EXPECT_EQ(prefs::get_int(*engine, "total_coins"), 110);
    EXPECT_EQ(prefs::get_int(*engine, "share_us_propmt"), 1);
    EXPECT_FALSE(shown("SuccessPanel/SharePanel"));
    EXPECT_TRUE(shown("SuccessPanel/ShareAddedCoins"));
    click("SuccessPanel/ShareAddedCoins/OkButton");
    EXPECT_FALSE(shown("SuccessPanel/ShareAddedCoins"));
}

// Each string holds one digit per level, indexed by position from 1 to 30. In the long row 0123
// gives 6, x45 gives 9, and the third string gives 30 for its thirty ones while its closing 9 lies
// at position 31, which makes 45.
TEST_F(ResultTest, StarTotalAddsTheDigitsOfEachLevel) {
    struct Case {
        const char* one;
        const char* two;
        const char* three;
        int total;
    } cases[] = {
        {"", "", "", 0},
        {"9333", "", "", 9},  // position 0 is not a level
        {"0123", "x45",
         "0"
         "111111111111111111111111111111"
         "9",
         45},                // past 30 adds nothing
        {"0a2", "", "", 2},  // not a digit: nothing
    };
    for (const auto& c : cases) {
        prefs::set_string(*engine, "stars_value1", c.one);
        prefs::set_string(*engine, "stars_value2", c.two);
        prefs::set_string(*engine, "stars_value3", c.three);
        EXPECT_EQ(star_total(*engine), c.total) << c.one << "|" << c.two << "|" << c.three;
    }
}

}  // namespace
}  // namespace zd::test
