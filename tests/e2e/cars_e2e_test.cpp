// The selected car in the running game: what the car screen buys and upgrades is what the race's
// car drives with.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

const std::string kCars = "Canvas/Weapon_Selection/";

struct CarCase {
    const char* name;
    int car;
    std::vector<std::string> upgrades;  // buttons of the car's upgrade page, pressed in order
    float top_speed, brake_torque, nitrous;
};

// From the main menu: pick the car, buy it when it is locked, buy its upgrades, then play.
void set_up_car_on_the_car_screen(PlayedGame& game, const CarCase& c) {
    const std::string car = kCars + "Car" + std::to_string(c.car) + "/";
    game.click("Canvas/MainPanel/CarsButton");
    game.click(kCars + "Pick" + std::to_string(c.car));
    if (game.active(car + "Locked/Buy")) game.click(car + "Locked/Buy");
    if (!c.upgrades.empty()) {
        game.click(car + "Owned/Upgrade");
        const std::string page = kCars + "UpgradePanel/Page" + std::to_string(c.car) + "/";
        for (const auto& upgrade : c.upgrades) game.click(page + upgrade + "/Buy");
        game.click(kCars + "UpgradePanel/BackButton");
    }
    game.click(kCars + "PlayButton");
    game.click(kLevelButton + "1");
}

TEST(CarsInTheGame, TheRaceCarStartsWithTheSelectedCarsBaseValuesAndUpgrades) {
    const CarCase cases[] = {
        {"car 1 of a fresh install: level 1 of each upgrade", 1, {}, 305, 4600, 60},
        {"car 4 bought, brakes twice and top speed once",
         4,
         {"Brakes", "Brakes", "TopSpeed"},
         590,
         2800,
         80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedGame game;
        game.boot_to_menu();
        game.set_pref_int("total_coins", 100000);
        set_up_car_on_the_car_screen(game, c);
        ASSERT_TRUE(game.step_until_scene("2", 120));
        EXPECT_EQ(game.pref("weapon_sel_1"), c.car);
        EXPECT_EQ(game.pref("total_coins").get<int>() < 100000, c.car != 1)
            << "buying and upgrading cost coins; the first car is owned";

        game.step(2);
        const std::string car = game.player_car();
        EXPECT_EQ(car, "player_" + std::to_string(c.car));
        json v = game.ok({{"cmd", "vehicle"}, {"path", car}});
        EXPECT_EQ(v["top_speed"], c.top_speed);
        EXPECT_EQ(v["brake_torque"], c.brake_torque);
        EXPECT_EQ(v["nitrous_reserve"], c.nitrous);

        game.start_race_with_autopilot();
        game.step(9 * 60);  // past the flag and the countdown: the car races with these values
        v = game.ok({{"cmd", "vehicle"}, {"path", car}});
        EXPECT_EQ(v["top_speed"], c.top_speed);
        EXPECT_EQ(v["brake_torque"], c.brake_torque);
        EXPECT_GT(v["speed_kmh"].get<double>(), 20);
    }
}

}  // namespace
}  // namespace zd::test
