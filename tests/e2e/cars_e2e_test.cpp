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


// The car screen's bars are each car's own values as a race applies them, and an upgrade bought
// shows on them when the player comes back from the upgrade page; the showroom turns meanwhile.
TEST(CarsInTheGame, TheCarScreenShowsEachCarsOwnValuesAndFollowsAnUpgrade) {
    PlayedGame game;
    game.boot_to_menu();
    game.set_pref_int("total_coins", 100000);
    game.click("Canvas/MainPanel/CarsButton");
    const auto stat = [&](int car, const std::string& name) {
        const std::string bar = kCars + "Car" + std::to_string(car) + "/Stats/" + name + "/";
        const double fill = game.ok({{"cmd", "image"}, {"path", bar + "Fill"}})["fill"];
        return std::make_pair(game.text(bar + "Value"), fill);
    };
    const struct {
        int car;
        const char *top_speed, *brakes, *nitro;
    } cars[] = {{1, "305 KM/H", "4600", "60"},
                {2, "405 KM/H", "6600", "60"},
                {3, "505 KM/H", "8600", "70"},
                {4, "585 KM/H", "1600", "80"}};
    double previous_fill = 0;
    for (const auto& c : cars) {
        SCOPED_TRACE(c.car);
        game.click(kCars + "Pick" + std::to_string(c.car));
        game.step(1);
        const auto [speed, speed_fill] = stat(c.car, "TopSpeed");
        EXPECT_EQ(speed, c.top_speed);
        EXPECT_GT(speed_fill, previous_fill) << "a faster car shows a longer bar";
        previous_fill = speed_fill;
        EXPECT_EQ(stat(c.car, "Brakes").first, c.brakes);
        EXPECT_EQ(stat(c.car, "Nitro").first, c.nitro);
    }

    game.click(kCars + "Pick1");
    const double before = stat(1, "TopSpeed").second;
    game.click(kCars + "Car1/Owned/Upgrade");
    game.click(kCars + "UpgradePanel/Page1/TopSpeed/Buy");
    game.click(kCars + "UpgradePanel/BackButton");
    game.step(1);
    const auto [speed, fill] = stat(1, "TopSpeed");
    EXPECT_EQ(speed, "310 KM/H");
    EXPECT_NEAR(fill, 310.0 / 600.0, 1e-4);
    EXPECT_GT(fill, before);
    EXPECT_EQ(stat(1, "Brakes").first, "4600") << "only the stat bought changes";

    const auto heading = [&] {
        return game.ok({{"cmd", "transform"}, {"path", "Showroom"}})["forward"];
    };
    const json was = heading();
    game.step(30);
    EXPECT_NE(heading(), was) << "the turntable turns";
}

}  // namespace
}  // namespace zd::test
