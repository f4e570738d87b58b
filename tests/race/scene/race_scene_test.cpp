// The race scene "2", end to end through the automation driver: level set-up, the start, the
// countdown, the end triggers, reset and revive, with real Bullet physics.

#include <gtest/gtest.h>

#include <cmath>

#include "support/driver_process.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

// Each test gets its own game process, since the fixture and its game member are made anew for
// each one. The tests talk to it in JSON commands, and the fixed seed keeps random draws
// repeatable.
class RaceScene : public ::testing::Test {
protected:
    // The level number is run-wide state that the scene reads during set-up, so it has to be set
    // before the load.
    json load_level(int level) {
        game.ok({{"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", level}});
        return game.ok({{"cmd", "load"}, {"scene", "2"}});
    }
    json starter(const char* field) {
        return game.ok({{"cmd", "get"}, {"path", "GameStarter"}, {"component", "game_starter"},
                        {"field", field}})["value"];
    }
    json run_wide(const char* name) {
        return game.ok({{"cmd", "static_get"}, {"name", name}})["value"];
    }
    // Asked from the game each time instead of being stored, because a revive replaces the car and
    // its path may change.
    std::string player_car() { return starter("Player_Car").get<std::string>(); }
    json vehicle() { return game.ok({{"cmd", "vehicle"}, {"path", player_car()}}); }
    void step(int frames) { game.ok({{"cmd", "step"}, {"frames", frames}}); }
    // Path of the first object found, or an empty string if there is none; callers check for empty
    // before using it.
    std::string first_with_tag(const char* tag) {
        json found = game.ok({{"cmd", "find"}, {"tag", tag}})["objects"];
        return found.empty() ? std::string() : found[0]["path"].get<std::string>();
    }
    // Delivers the trigger entry directly, so the car need not drive to the volume.
    void touch(const std::string& a, const std::string& b) {
        game.ok({{"cmd", "contact"}, {"a", a}, {"b", b}, {"phase", "enter"}, {"kind", "trigger"}});
    }
    DriverProcess game{{"--seed", "3"}};
};

TEST_F(RaceScene, LevelZeroBuildsLevelOne) {
    load_level(0);
    EXPECT_EQ(starter("level_no"), 1);
    EXPECT_EQ(game.ok({{"cmd", "text"}, {"path", "StartPanel/Panel/LevelNo"}})["text"], "1");
    EXPECT_FALSE(first_with_tag("Car_Level").empty());
    EXPECT_FALSE(player_car().empty());
    EXPECT_EQ(vehicle()["handbrake"], 1.0);
}

TEST_F(RaceScene, ALevelPastTheListDrawsOneAndKeepsItOnRestart) {
    load_level(51);  // past the last level: an unlock by video can go beyond it
    // The drawn level is written back to the run-wide number, which is what lets a restart find it
    // again. The label keeps showing the level asked for, 51.
    int drawn = run_wide("GameManager.level_no");
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 50);
    EXPECT_EQ(starter("level_no"), drawn);
    EXPECT_EQ(game.ok({{"cmd", "text"}, {"path", "StartPanel/Panel/LevelNo"}})["text"], "51");
    // With this flag set, the next load must keep the drawn level instead of drawing again. The
    // load also clears the flag, so it holds for one restart.
    game.ok({{"cmd", "static_set"}, {"name", "game_starter.is_level_restart"}, {"value", true}});
    game.ok({{"cmd", "load"}, {"scene", "2"}});
    EXPECT_EQ(run_wide("GameManager.level_no"), drawn);
    EXPECT_EQ(run_wide("game_starter.is_level_restart"), false);
}

TEST_F(RaceScene, StartFlagCountdownAndGo) {
    load_level(1);
    game.ok({{"cmd", "click"}, {"path", "StartPanel/Panel/StartButton"}});
    EXPECT_EQ(starter("once_called"), true);
    // At 60 frames a second 1.8 s is 108 frames: after 106 the counter must still be missing, and
    // two frames later it must be there.
    step(106);  // the flag waits 1.8 s of real time
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"path", "Countdown/Counter"}})["objects"].size(), 0u);
    step(2);
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"path", "Countdown/Counter"}})["objects"].size(), 1u);
    json ai = game.ok({{"cmd", "vehicle"}, {"path", starter("AI_car").get<std::string>()}})["ai"];
    EXPECT_EQ(ai["enabled"], true) << "the opponent is released with the countdown";

    bool frozen_seen = false;
    // At most 600 frames, or ten seconds, so a start that never comes ends in a failed check and
    // not in an endless loop.
    for (int i = 0; i < 600 && run_wide("game_starter.is_Race_Begin") == false; ++i) {
        json v = vehicle();
        EXPECT_EQ(v["handbrake"], 1.0) << "held until the go signal";
        // Collected over the whole wait, because the body is not yet frozen when the loop begins;
        // one kinematic frame is enough.
        frozen_seen |= v["kinematic"] == true;
        step(1);
    }
    EXPECT_TRUE(frozen_seen) << "frozen from the first count";
    EXPECT_EQ(run_wide("game_starter.is_Race_Begin"), true);
    json v = vehicle();
    EXPECT_EQ(v["handbrake"], 0.0);
    EXPECT_EQ(v["kinematic"], false);
}

TEST_F(RaceScene, WinThenLoseGivesOneResultAfterOneRealSecondOfSlowMotion) {
    load_level(1);
    step(10);
    std::string car = player_car(), win = first_with_tag("win");
    ASSERT_FALSE(win.empty());
    touch(car, win);
    // The win slows the game to a fifth of its speed, which makes the wait below tell real time
    // from game time.
    EXPECT_NEAR(game.ok({{"cmd", "time"}})["timescale"].get<double>(), 0.2, 1e-6);
    std::string lose = first_with_tag("lose");
    // The second trigger arrives while the win is pending; is_game_status must still read true at
    // the end.
    touch(car, lose);
    // 59 frames and then one more make one real second. In game time only 0.2 s pass, so a delay
    // counted in scaled time would not have ended yet.
    step(59);
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "RaceHUD"}, {"component", "GameManager"},
                       {"field", "game_end_called"}})["value"], false);
    step(1);
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "RaceHUD"}, {"component", "GameManager"},
                       {"field", "game_end_called"}})["value"], true);
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "RaceHUD"}, {"component", "GameManager"},
                       {"field", "is_game_status"}})["value"], true);
}

TEST_F(RaceScene, ResetFacesTheStartAndReviveUsesTheLastCheckpoint) {
    load_level(2);
    step(5);
    std::string car = player_car();
    // Before any checkpoint is touched, recentCheckPoint refers to the start, so its heading is
    // the one a reset should give.
    json start = game.ok({{"cmd", "transform"}, {"path", starter("recentCheckPoint").get<std::string>()}});
    // Turns the car to 123 degrees and returns the resulting transform in the same command.
    // Without the turn, the car might already face the right way and the reset would prove
    // nothing.
    json before = game.ok({{"cmd", "transform"}, {"path", car}, {"rotation", {0, 123, 0}}});
    game.ok({{"cmd", "call"}, {"path", "GameStarter"}, {"component", "game_starter"},
             {"method", "Reset_Player_Car"}});
    json after = game.ok({{"cmd", "transform"}, {"path", car}});
    EXPECT_NEAR(after["rotation"][1].get<double>(), start["rotation"][1].get<double>(), 0.5);
    // A reset lifts the car three units above where it was, to be dropped back onto its wheels.
    EXPECT_NEAR(after["position"][1].get<double>(), before["position"][1].get<double>() + 3, 0.05);
    EXPECT_EQ(vehicle()["resetting"], true);

    std::string checkpoint = first_with_tag("checkPoint");
    ASSERT_FALSE(checkpoint.empty());
    touch(car, checkpoint);
    // Passing the checkpoint makes it the new recentCheckPoint, which is the place the revive
    // below must use.
    EXPECT_EQ(starter("recentCheckPoint"), checkpoint);
    touch(car, first_with_tag("lose"));  // the race HUD removes the car and offers a revive
    step(1);
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"path", car}})["objects"].size(), 0u);
    game.ok({{"cmd", "call"}, {"path", "GameStarter"}, {"method", "revive_OnCheckPoint"}});
    // The old path no longer finds an object, so the path of the new car has to be read from the
    // starter.
    std::string revived = player_car();
    json at = game.ok({{"cmd", "transform"}, {"path", revived}});
    json point = game.ok({{"cmd", "transform"}, {"path", checkpoint}});
    // No frames are stepped between the revive and this reading, so the car has had no time to
    // fall or roll away from the checkpoint.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(at["position"][i].get<double>(), point["position"][i].get<double>(), 0.05);
    // The start button was not pressed in this test, so it is the revive that marks the race as
    // begun, without a countdown.
    EXPECT_EQ(run_wide("game_starter.is_Race_Begin"), true);
}

TEST_F(RaceScene, DriverReachesVehiclesPhysicsAudioAndRecords) {
    game.ok({{"cmd", "prefs_set"}, {"key", "sound_value"}, {"type", "float"}, {"value", 1.0}});
    load_level(1);
    // Giving top_speed changes the vehicle before the reply is made, so the reply already shows
    // the new value.
    json v = game.ok({{"cmd", "vehicle"}, {"path", player_car()}, {"top_speed", 150}});
    EXPECT_EQ(v["top_speed"], 150.0);
    EXPECT_EQ(v["wheels_grounded"].size(), 4u);
    EXPECT_EQ(v["engine_on"], true);
    json physics = game.ok({{"cmd", "physics"}});
    EXPECT_NEAR(physics["gravity"][1].get<double>(), -9.81, 1e-4);
    EXPECT_NE(std::find(physics["ignored_layer_pairs"].begin(), physics["ignored_layer_pairs"].end(),
                        json::array({8, 16})),
              physics["ignored_layer_pairs"].end())
        << "layers 8 and 16 never collide";
    // Sent with send() and not ok(), because a failure is the expected answer: GameStarter has no
    // vehicle.
    EXPECT_EQ(game.send({{"cmd", "vehicle"}, {"path", "GameStarter"}})["ok"], false);

    // Cleared just before the click, so that the log holds the sounds of the start and not those
    // of loading.
    game.ok({{"cmd", "records"}, {"kind", "sounds"}, {"clear", true}});
    game.ok({{"cmd", "click"}, {"path", "StartPanel/Panel/StartButton"}});
    // Seven seconds, enough for the 1.8 s flag wait and the whole countdown.
    step(60 * 7);
    std::vector<std::string> clips;
    const json sounds = game.ok({{"cmd", "records"}, {"kind", "sounds"}});
    for (const auto& item : sounds["items"])
        clips.push_back(item["clip"].get<std::string>());
    std::string joined;
    // Each name is followed by a space, so searching for "one " or "go " matches the end of a clip
    // name and not letters in the middle of one.
    for (auto& c : clips) joined += c + " ";
    auto at = [&](const std::string& c) { return joined.find(c); };
    ASSERT_NE(at("three"), std::string::npos) << joined;
    EXPECT_LT(at("three"), at("two")) << joined;
    EXPECT_LT(at("two"), at("one ")) << joined;
    EXPECT_LT(at("one "), at("go ")) << joined;
}

// The sounds of a whole race, in order, as the player hears them, and silence at volume 0.
TEST_F(RaceScene, ARaceSoundsItsEventsAndIsSilentWithoutSound) {
    // Plays one complete race at the given volume and returns its clip names in order. It runs
    // twice in the same process, so it sets the volumes before loading and clears the log after,
    // which keeps the first race's sounds out of the second result.
    auto race_sounds = [&](float volume) {
        game.ok({{"cmd", "prefs_set"}, {"key", "sound_value"}, {"type", "float"}, {"value", volume}});
        game.ok({{"cmd", "prefs_set"}, {"key", "music_value"}, {"type", "float"}, {"value", volume}});
        load_level(1);
        game.ok({{"cmd", "records"}, {"kind", "sounds"}, {"clear", true}});
        game.ok({{"cmd", "click"}, {"path", "StartPanel/Panel/StartButton"}});
        // Steps ten frames at a time, up to 1200 frames or twenty seconds, until the go signal.
        for (int i = 0; i < 120 && run_wide("game_starter.is_Race_Begin") == false; ++i) step(10);
        // The player's car gets its AI driver only after the start, so that it drives itself to
        // the finish.
        game.ok({{"cmd", "vehicle"}, {"path", player_car()}, {"ai", {{"enabled", true}}}});
        // Up to 120 steps of 60 frames, two minutes in all; the loop leaves early once the game
        // end has been called.
        for (int i = 0; i < 120; ++i) {
            step(60);
            if (game.ok({{"cmd", "get"}, {"path", "RaceHUD"}, {"component", "GameManager"},
                         {"field", "game_end_called"}})["value"] == true)
                break;
        }
        step(60);
        const json sounds = game.ok({{"cmd", "records"}, {"kind", "sounds"}});
        std::string joined;
        // The music source is left out by its path, so the result holds the race's events alone
        // and can be compared with an empty string in the silent run.
        for (const auto& item : sounds["items"])
            if (item["path"] != "AudioSources/ingame_music") joined += item["clip"].get<std::string>() + " ";
        return joined;
    };
    const std::string heard = race_sounds(1.0f);
    std::size_t at = 0;
    for (const char* clip : {"three ", "two ", "one ", "go ", "checkpoint ", "win "}) {
        // Each search starts at the previous match, so the clips must appear in this order, while
        // other sounds may come between them.
        std::size_t found = heard.find(clip, at);
        ASSERT_NE(found, std::string::npos) << clip << " in: " << heard;
        at = found;
    }
    // Read before the silent race, which sets the music volume to 0 itself and would make this
    // check meaningless.
    EXPECT_EQ(game.ok({{"cmd", "audio"}, {"path", "AudioSources/ingame_music"}})["volume"], 0.0)
        << "mission accomplished silences the music";
    EXPECT_EQ(race_sounds(0.0f), "") << "nothing is heard with the sound volume at 0";
}

// The autopilot plays levels over all four environments to the win, with real physics.
TEST(Autopilot, WinsLevelsInEveryEnvironment) {
    for (int level : {1, 2, 9, 17, 26}) {
        // A fresh data folder for each level, so no saved progress carries over from the level
        // before.
        const TempDir data("zd_autoplay");
        // Error output is dropped, so the pipe carries standard output alone and its last line can
        // be taken as the result.
        std::string cmd = DriverProcess::executable().string() + " --headless --autoplay " +
                          std::to_string(level) + " --data-dir " + data.string() + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_TRUE(p);
        std::string out, last;
        char line[512];
        while (fgets(line, sizeof line, p)) {
            out += line;
            // After the loop this holds the final line read, while out keeps the whole text for
            // the failure messages.
            last = line;
        }
        // pclose waits for the game to finish and returns its wait status, from which WEXITSTATUS
        // takes the exit code.
        int status = pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "level " << level << ":\n" << out;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the last line begins with the winning result.
        EXPECT_EQ(last.rfind("result: won in ", 0), 0u) << out;
        EXPECT_NE(out.find(" go\n"), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace zd::test
