// The replay of the last race in the running game: opened from the success and failure
// panels, it plays the recorded run on its own car with the race camera or a free camera, at
// 0.25x to 4x and paused, without running the race again, and gives the panel back.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

const std::string kBar = "ReplayControls/Bar/";
const std::string kCar = "Replay/ReplayCar";

double field_number(PlayedGame& game, const char* name) {
    return game.field("Replay", "RaceReplay", name).get<double>();
}

json position(PlayedGame& game, const std::string& path) {
    return game.ok({{"cmd", "transform"}, {"path", path}})["position"];
}

double distance(const json& a, const json& b) {
    double d = 0;
    for (int i = 0; i < 3; ++i) d += std::pow(a[i].get<double>() - b[i].get<double>(), 2);
    return std::sqrt(d);
}

class ReplayInTheGame : public ::testing::Test {
protected:
    PlayedGame game;
    std::map<int, json> car_at;  // the race's car, by physics steps since the go

    // Races level 1 with the autopilot, remembering where the car was; `leave_after` makes it
    // leave the road after that many checkpoints.
    void race(int leave_after = -1) {
        game.ok({{"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", 1}});
        game.ok({{"cmd", "load"}, {"scene", "2"}});
        game.start_race_with_autopilot();
        if (leave_after >= 0) game.ok({{"cmd", "autopilot"}, {"leave_track_after", leave_after}});
        ASSERT_TRUE(game.step_until([&] {
            const int steps = game.field("Replay", "RaceRecorder", "recorded").get<int>();
            if (const std::string car = game.player_car(); !car.empty() && steps > 0)
                car_at[steps] = position(game, car);  // the pose the next step records
            return game.active(kHud + "SuccessPanel") || game.active(kHud + "ReviveOffer");
        }, 120 * 60));
    }
};

TEST_F(ReplayInTheGame, TheSuccessPanelsReplayPlaysTheRecordedRunAtEverySpeedAndGivesThePanelBack) {
    race();
    game.step(120);
    const int recorded = game.field("Replay", "RaceRecorder", "recorded").get<int>();
    game.click(kHud + "SuccessPanel/ReplayButton");
    EXPECT_FALSE(game.active(kHud + "SuccessPanel"));
    EXPECT_TRUE(game.active("ReplayControls"));
    // The keys reach the bar: the focus comes to the pause button, and Enter pauses and plays.
    game.ok({{"cmd", "key"}, {"key", "left"}});
    EXPECT_EQ(game.ok({{"cmd", "focus"}})["path"], kBar + "PauseButton");
    for (bool paused : {true, false}) {
        EXPECT_TRUE(game.ok({{"cmd", "key"}, {"key", "enter"}})["used"].get<bool>());
        EXPECT_EQ(game.field("Replay", "RaceReplay", "paused").get<bool>(), paused);
    }
    game.ok({{"cmd", "set"}, {"path", "Replay"}, {"component", "RaceReplay"}, {"field", "frame"}, {"value", 0}});

    // One second of race a second, the race camera following the replay car.
    json camera_before = position(game, "Main Camera");
    game.step(60);
    EXPECT_NEAR(field_number(game, "frame"), 100, 2);
    EXPECT_GT(distance(position(game, "Main Camera"), camera_before), 1) << "the camera follows";
    EXPECT_EQ(game.field("Replay", "RaceRecorder", "recorded").get<int>(), recorded)
        << "the race is not run again";
    EXPECT_TRUE(game.player_car().empty()) << "no race car comes back";

    // Paused on any step, the replay car stands where the race's car stood after it.
    game.click(kBar + "PauseButton");
    for (const auto& [step, where] : car_at) {
        if (step % 211 != 0) continue;
        game.ok({{"cmd", "set"}, {"path", "Replay"}, {"component", "RaceReplay"}, {"field", "frame"}, {"value", step}});
        game.step(1);
        EXPECT_LT(distance(position(game, kCar), where), 0.002) << "step " << step;
    }
    game.ok({{"cmd", "set"}, {"path", "Replay"}, {"component", "RaceReplay"}, {"field", "frame"}, {"value", 0}});
    game.click(kBar + "PauseButton");

    // Speeds from 0.25x to 4x, and no further either way.
    const struct {
        const char* button;
        int presses;
        const char* shown;
        double speed;
    } speeds[] = {{"Slower", 1, "0.5x", 0.5}, {"Slower", 5, "0.25x", 0.25}, {"Faster", 1, "0.5x", 0.5},
                  {"Faster", 6, "4x", 4}};
    for (const auto& s : speeds) {
        for (int i = 0; i < s.presses; ++i) game.click(kBar + s.button);
        EXPECT_EQ(game.text(kBar + "Speed"), s.shown);
        const double before = field_number(game, "frame");
        game.step(30);
        EXPECT_NEAR(field_number(game, "frame") - before, 50 * s.speed, 1) << s.shown;
    }

    // Paused, it stands still; the free camera orbits the car.
    game.click(kBar + "PauseButton");
    EXPECT_TRUE(game.active(kBar + "PauseButton/Play"));
    const double paused_at = field_number(game, "frame");
    game.step(30);
    EXPECT_EQ(field_number(game, "frame"), paused_at);
    game.click(kBar + "CameraButton");
    EXPECT_TRUE(game.active(kBar + "CameraButton/Free"));
    game.step(2);
    const json car = position(game, kCar), eye = position(game, "Main Camera");
    EXPECT_NEAR(distance(car, eye), field_number(game, "distance"), 1.5) << "it orbits the car";

    // Played to its end it stops there; play starts it again; close gives the panel back.
    game.click(kBar + "PauseButton");
    game.step(5 * 60);
    EXPECT_TRUE(game.field("Replay", "RaceReplay", "paused").get<bool>()) << "stopped at the end";
    EXPECT_EQ(int(field_number(game, "frame")), recorded - 1);
    game.click(kBar + "PauseButton");
    game.step(1);
    EXPECT_LT(field_number(game, "frame"), 100) << "from the start again";
    game.ok({{"cmd", "key"}, {"key", "escape"}});  // the bar's back key closes it
    game.step(1);
    EXPECT_FALSE(game.active("ReplayControls"));
    EXPECT_TRUE(game.active(kHud + "SuccessPanel"));
    EXPECT_TRUE(game.ok({{"cmd", "find"}, {"path", kCar}})["objects"].empty());
}

TEST_F(ReplayInTheGame, TheFailurePanelsReplayRunsWhileTheGamesTimeStandsStill) {
    race(1);
    ASSERT_TRUE(game.active(kHud + "ReviveOffer"));
    ASSERT_TRUE(game.step_until_active(kHud + "FailPanel", 10 * 60)) << "the revive timer runs out";
    EXPECT_EQ(game.ok({{"cmd", "time"}})["timescale"], 0);
    game.click(kHud + "FailPanel/ReplayButton");
    game.step(90);
    EXPECT_GT(field_number(game, "frame"), 100);
    EXPECT_EQ(game.ok({{"cmd", "time"}})["timescale"], 0) << "the race stays stopped";
    game.click(kBar + "CloseButton");
    EXPECT_TRUE(game.active(kHud + "FailPanel"));
}

}  // namespace
}  // namespace zd::test
