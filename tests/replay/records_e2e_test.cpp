// Beating your best in the running game: the race scene's best time, medals and ghost, the
// autopilot at the wheel, the saved state and the ghost files in a real data directory.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

const std::string kGhost = "Replay/GhostCar";
const std::string kResult = kHud + "SuccessPanel/";

// One race as the driver saw it, frame by frame: where the player's car and the ghost stood
// after each number of physics steps since the go signal.
struct Race {
    std::map<int, json> car, ghost;
    double finish = 0;
};

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordsInTheGame : public ::testing::Test {
protected:
    PlayedGame game;

    void load_level(int level) {
        game.ok({{"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", level}});
        game.ok({{"cmd", "load"}, {"scene", "2"}});
    }

    // Presses start with the autopilot driving; `while_racing` runs on the first racing frame.
    Race race(int level, const std::function<void()>& while_racing = {}) {
        load_level(level);
        game.start_race_with_autopilot();
        Race r;
        bool first = true;
        const bool ghost = game.field("Replay", "GhostCar", "shown").get<bool>();
        for (int frame = 0; frame < 150 * 60 && !game.active(kHud + "SuccessPanel"); ++frame) {
            game.step(1);
            const int steps = game.field("Replay", "RaceRecorder", "steps").get<int>();
            if (steps == 0) continue;
            if (first && while_racing) while_racing();
            first = false;
            if (const std::string car = game.player_car(); !car.empty())
                r.car[steps] = game.ok({{"cmd", "transform"}, {"path", car}})["position"];
            if (ghost) r.ghost[steps] = game.ok({{"cmd", "transform"}, {"path", kGhost}})["position"];
        }
        EXPECT_TRUE(game.active(kHud + "SuccessPanel")) << "the autopilot wins level " << level;
        r.finish = game.field("Replay", "RaceRecorder", "finish_seconds").get<double>();
        game.step(90);  // the coins and panels settle
        return r;
    }

    std::filesystem::path ghost_file(int level) {
        return game.data_dir() / "ghosts" / ("level_" + std::to_string(level) + ".ghost");
    }

    std::string level_root() {
        return game.ok({{"cmd", "find"}, {"tag", "Car_Level"}})["objects"][0]["path"];
    }
};

double distance(const json& a, const json& b) {
    double d = 0;
    for (int i = 0; i < 3; ++i) d += (a[i].get<double>() - b[i].get<double>()) * (a[i].get<double>() - b[i].get<double>());
    return std::sqrt(d);
}

TEST_F(RecordsInTheGame, AWonRaceKeepsItsTimeAndGhostWhichDrivesTheNextRaceWithoutTouchingIt) {
    // The first win: best time, gold (the autopilot's own time is the gold time) and a ghost.
    load_level(1);
    EXPECT_FALSE(game.active("StartPanel/Panel/Times/Best")) << "no best time before a win";
    const double gold = game.field(level_root(), "Vehicle_LevelScript", "gold_time").get<double>();
    EXPECT_GT(gold, 0) << "level 1 carries its medal times";
    EXPECT_EQ(game.text("StartPanel/Panel/Times/Medals/Gold").substr(0, 2), "0:");
    EXPECT_FALSE(game.field("Replay", "GhostCar", "shown").get<bool>()) << "no ghost yet";

    const Race first = race(1);
    ASSERT_GT(first.finish, 5);
    EXPECT_NEAR(game.pref("best_time_1").get<double>(), first.finish, 1e-3);
    EXPECT_EQ(game.pref("best_medal_1"), 3);
    EXPECT_TRUE(game.active(kResult + "NewBest"));
    EXPECT_TRUE(game.active(kResult + "Medals/Gold"));
    EXPECT_FALSE(game.active(kResult + "Medals/Silver"));
    ASSERT_TRUE(std::filesystem::exists(ghost_file(1)));
    EXPECT_LT(std::filesystem::file_size(ghost_file(1)), 100u * 1024);
    const auto ghost_bytes = file_bytes(ghost_file(1));

    // The same drive again, now beside the ghost: the ghost is where the first run's car was at
    // every step, and the player's run is the very same as without it.
    load_level(1);
    EXPECT_TRUE(game.active("StartPanel/Panel/Times/Best"));
    EXPECT_EQ(game.text("StartPanel/Panel/Times/Best/Time").substr(0, 3), "0:" + std::to_string(int(first.finish) / 10));
    const Race second = race(1);
    EXPECT_NEAR(second.finish, first.finish, 1e-9) << "the ghost changes nothing in the race";
    int compared = 0;
    const int finish_step = int(std::lround(first.finish * 100));  // the ghost's run ends there
    for (const auto& [steps, position] : second.car) {
        auto before = first.car.find(steps);
        if (before == first.car.end()) continue;
        EXPECT_LT(distance(position, before->second), 1e-4) << "the player's car at step " << steps;
        if (auto ghost = second.ghost.find(steps); ghost != second.ghost.end() && steps < finish_step) {
            EXPECT_LT(distance(ghost->second, before->second), 0.002) << "the ghost at step " << steps;
            ++compared;
        }
    }
    EXPECT_GT(compared, 500) << "the ghost was compared over the whole run";
    EXPECT_FALSE(game.active(kResult + "NewBest")) << "an equal time is no new best";
    EXPECT_EQ(file_bytes(ghost_file(1)), ghost_bytes);
}

TEST_F(RecordsInTheGame, TheGhostIsASeeThroughShapeOnItsOwnLayerThatNothingFinds) {
    race(1);
    load_level(1);
    ASSERT_TRUE(game.field("Replay", "GhostCar", "shown").get<bool>());
    const json parts = game.ok({{"cmd", "tree"}, {"path", kGhost}})["objects"];
    ASSERT_GT(parts.size(), 4u);
    for (const auto& part : parts) {
        EXPECT_EQ(part["tag"], "Untagged") << part["path"];
        for (const auto& c : part["components"]) EXPECT_EQ(c, "MeshRenderer") << part["path"];
    }
    for (const char* part : {"/Body", "/WheelFL"})
        EXPECT_LT(game.ok({{"cmd", "material"}, {"path", kGhost + part}})["color"][3].get<double>(), 1.0)
            << "see-through: " << part;
    // The minimap and the race follow the player's car, never the ghost.
    for (const char* tag : {"Player", "car"})
        for (const auto& o : game.ok({{"cmd", "find"}, {"tag", tag}})["objects"])
            EXPECT_EQ(o["path"].get<std::string>().rfind("Replay", 0), std::string::npos) << tag;
    // Turned off with the settings' switch, no ghost drives; turned on again, it is back.
    game.boot_to_menu();
    game.click("Canvas/MainPanel/SettingsButton");
    const std::string button = "Canvas/SettingsPanel/GhostButton";
    ASSERT_TRUE(game.active(button + "/On"));
    game.click(button);
    EXPECT_EQ(game.pref("ghost_off"), 1);
    EXPECT_TRUE(game.active(button + "/Off"));
    load_level(1);
    EXPECT_FALSE(game.field("Replay", "GhostCar", "shown").get<bool>());
    EXPECT_TRUE(game.ok({{"cmd", "find"}, {"path", kGhost}})["objects"].empty());
    game.boot_to_menu();
    game.click("Canvas/MainPanel/SettingsButton");
    game.click(button);
    EXPECT_EQ(game.pref("ghost_off"), 0);
    load_level(1);
    EXPECT_TRUE(game.field("Replay", "GhostCar", "shown").get<bool>());
}

TEST_F(RecordsInTheGame, ASlowerRaceKeepsTheBestAndTheMedalComesFromTheLevelData) {
    const Race best = race(1);
    const auto ghost_bytes = file_bytes(ghost_file(1));
    // A car held to a crawl for the first seconds, and medal times set in the level's data so
    // that this slower time is bronze only.
    const Race slower = race(1, [&] {
        const std::string root = level_root();
        game.ok({{"cmd", "set"}, {"path", root}, {"component", "Vehicle_LevelScript"}, {"field", "gold_time"}, {"value", 1.0}});
        game.ok({{"cmd", "set"}, {"path", root}, {"component", "Vehicle_LevelScript"}, {"field", "silver_time"}, {"value", 2.0}});
        game.ok({{"cmd", "set"}, {"path", root}, {"component", "Vehicle_LevelScript"}, {"field", "bronze_time"}, {"value", 500.0}});
        game.ok({{"cmd", "vehicle"}, {"path", game.player_car()}, {"top_speed", 40}});
        game.step(240);
        game.ok({{"cmd", "vehicle"}, {"path", game.player_car()}, {"top_speed", 300}});
    });
    ASSERT_GT(slower.finish, best.finish + 1);
    EXPECT_FALSE(game.active(kResult + "NewBest"));
    EXPECT_TRUE(game.active(kResult + "Medals/Bronze"));
    EXPECT_EQ(game.field(kResult.substr(0, kResult.size() - 1), "ResultTimes", "medal"), 1);
    EXPECT_NEAR(game.pref("best_time_1").get<double>(), best.finish, 1e-3) << "the best is kept";
    EXPECT_EQ(game.pref("best_medal_1"), 3) << "the best medal is kept";
    EXPECT_EQ(file_bytes(ghost_file(1)), ghost_bytes) << "the best run's ghost is kept";
}

TEST_F(RecordsInTheGame, ADamagedOrForeignGhostIsIgnoredWithOneLogLineAndReplacedByTheNextBest) {
    race(1);
    std::filesystem::copy_file(ghost_file(1), ghost_file(2));  // a ghost of another level
    std::ofstream(ghost_file(3), std::ios::binary) << "ZDGHOST\x01 and then nothing sensible at all";
    for (int level : {2, 3}) {
        game.records("log", true);
        load_level(level);
        EXPECT_FALSE(game.field("Replay", "GhostCar", "shown").get<bool>()) << level;
        int lines = 0;
        for (const auto& line : game.records("log"))
            lines += line.dump().find("Ghost ") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1) << "level " << level;
    }
    race(3);
    EXPECT_TRUE(game.active(kResult + "NewBest"));
    load_level(3);
    EXPECT_TRUE(game.field("Replay", "GhostCar", "shown").get<bool>()) << "the new best's ghost";
}

TEST_F(RecordsInTheGame, TheLevelSelectionShowsBestTimesAndCountsTheMedals) {
    race(2);
    game.set_pref_int("levels_unlocked", 5);
    game.ok({{"cmd", "load"}, {"scene", "main_menu"}});
    game.ok({{"cmd", "activate"}, {"path", "Canvas/LevelSelectionPanel"}, {"active", true}});
    game.step(2);
    const std::string grid = "Canvas/LevelSelectionPanel/Grid/Content/";
    const std::string best = game.text(grid + "Level2/Best");
    EXPECT_EQ(best.substr(0, 2), "0:") << best;
    EXPECT_EQ(game.text(grid + "Level1/Best"), "") << "a level not won shows no time";
    EXPECT_EQ(game.ok({{"cmd", "image"}, {"path", grid + "Level2/Medal"}})["color"][3], 1.0);
    EXPECT_EQ(game.text("Canvas/LevelSelectionPanel/MedalCount/Gold"), "1");
    EXPECT_EQ(game.text("Canvas/LevelSelectionPanel/MedalCount/Silver"), "0");
}

}  // namespace
}  // namespace zd::test
