// The car screen, the upgrades, the player car's set-up from them, and the turntable.

#include "common/game_data.h"
#include "menu_scenes.h"
#include "menus/car_screen.h"
#include "menus/character_selection.h"
#include "menus/player_car_setup.h"
#include "menus/upgrades.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/car_status.h"
#include "race/game_manager.h"

namespace zd::test {
namespace {

// Ends in a slash so that child names can be appended directly.
const std::string kCars = "Canvas/Weapon_Selection/";

// The car on view and the selected car are separate: viewed() reads the screen's current_weapon,
// while the selection is the stored weapon_sel_1. The tests compare the two to tell browsing from
// choosing.
class Cars : public MenuScenes {
protected:
    // The preferences are written before the load, so the menu starts with them already in the
    // store.
    void open_cars(int coins) {
        prefs::set_int(engine, "language_selected", 1);
        prefs::set_int(engine, "total_coins", coins);
        load("main_menu");
        click("Canvas/MainPanel/CarsButton");
    }
    int viewed() { return get<weapon_selection>("Canvas/Weapon_Selection").current_weapon; }
    bool model_shown(int car) { return shown("Showroom/Car" + std::to_string(car)); }
};

TEST_F(Cars, AFreshInstallOwnsAndSelectsCarOneOnly) {
    open_cars(10);
    EXPECT_TRUE(shown(kCars + "Car1/Owned"));
    EXPECT_TRUE(shown(kCars + "Car1/Owned/Equipped"));
    EXPECT_FALSE(shown(kCars + "Car1/Owned/Equip"));
    EXPECT_TRUE(model_shown(1));
    for (int car = 2; car <= 4; ++car) {
        const std::string n = std::to_string(car);
        EXPECT_EQ(prefs::get_int(engine, "weapons_unlocked_" + n), 0) << car;
        // Each pass steps one car further, so the view always matches the loop's number and the
        // model just left must be hidden.
        click(kCars + "Next");
        EXPECT_TRUE(shown(kCars + "Car" + n + "/Locked")) << car;
        EXPECT_TRUE(model_shown(car));
        EXPECT_FALSE(model_shown(car - 1));
    }
    EXPECT_EQ(prefs::get_int(engine, "weapons_unlocked_1"), 1);
    EXPECT_EQ(text(kCars + "Car3/Locked/Price"), "1500");
}

// Going back from car 1 wraps to 4 and going on from 4 wraps to 1. None of the steps, the direct
// pick or the back button may touch weapon_sel_1.
TEST_F(Cars, BrowsingWrapsAndLeavesTheSelectionAsItWas) {
    open_cars(10);
    const struct {
        const char* arrow;
        int shows;
    } steps[] = {{"Prev", 4}, {"Next", 1}, {"Next", 2}, {"Next", 3}, {"Prev", 2}};
    for (const auto& s : steps) {
        click(kCars + s.arrow);
        EXPECT_EQ(viewed(), s.shows) << s.arrow;
        EXPECT_TRUE(shown(kCars + "Car" + std::to_string(s.shows)));
    }
    click(kCars + "Pick4");
    EXPECT_EQ(viewed(), 4);
    EXPECT_EQ(prefs::get_int(engine, "weapon_sel_1"), 1);
    click(kCars + "BackButton");
    EXPECT_TRUE(shown("Canvas/MainPanel"));
    EXPECT_EQ(prefs::get_int(engine, "weapon_sel_1"), 1);
}

// The price is 500. With exactly that, the car is unlocked, selected and the purse is empty; with
// 499 nothing in the store changes and the popup opens.
TEST_F(Cars, BuyingACarWithExactlyThePriceLeavesNoCoins) {
    const struct {
        int coins;
        bool bought;
    } cases[] = {{500, true}, {499, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // A purchase from one row would carry over to the next, so each row gets an empty store.
        auto fresh = PrefsStore::in_memory();
        engine.set_service<PrefsStore>(fresh.get());
        open_cars(c.coins);
        click(kCars + "Next");
        click(kCars + "Car2/Locked/Buy");
        EXPECT_EQ(prefs::get_int(engine, "total_coins"), c.bought ? 0 : c.coins);
        EXPECT_EQ(prefs::get_int(engine, "weapons_unlocked_2"), c.bought ? 1 : 0);
        EXPECT_EQ(prefs::get_int(engine, "weapon_sel_1"), c.bought ? 2 : 1);
        EXPECT_EQ(shown("Canvas/NotEnoughCoins"), !c.bought);
        EXPECT_EQ(model_shown(2), c.bought) << "the popup hides the models";
        if (c.bought) {
            EXPECT_TRUE(shown(kCars + "Car2/Owned/Equipped"));
            EXPECT_EQ(text(kCars + "Coins/Value"), "0");
        } else {
            click("Canvas/NotEnoughCoins/Box/Ok");
            EXPECT_TRUE(model_shown(2));
        }
        // Must happen before fresh goes out of scope, as the engine keeps only a pointer to it.
        engine.set_service<PrefsStore>(store.get());
    }
}

TEST_F(Cars, ChoosingAnOwnedCarAndGoingOnToTheLevels) {
    prefs::set_int(engine, "weapons_unlocked_3", 1);
    open_cars(10);
    click(kCars + "Pick3");
    click(kCars + "Car3/Owned/Equip");
    EXPECT_EQ(prefs::get_int(engine, "weapon_sel_1"), 3);
    EXPECT_TRUE(shown(kCars + "Car3/Owned/Equipped"));
    // Puts car 2 on view while 3 is the stored choice, so the 2 read after the play button can
    // come only from the view.
    click(kCars + "Prev");
    click(kCars + "PlayButton");
    EXPECT_EQ(prefs::get_int(engine, "weapon_sel_1"), 2)
        << "leaving with next takes the car on view";
    EXPECT_TRUE(shown("Canvas/LevelSelectionPanel"));
    EXPECT_FALSE(shown("Showroom"));
}

// Opening the screen remembers the gravity in force, sets -15, and either way out puts the
// remembered value back.
TEST_F(Cars, TheShowroomGravityLastsWhileTheScreenIsOpen) {
    physics->world().set_gravity({0, -9.81f, 0});
    open_cars(10);
    EXPECT_EQ(physics->world().gravity(), Vec3(0, -15, 0));
    click(kCars + "BackButton");
    EXPECT_EQ(physics->world().gravity(), Vec3(0, -9.81f, 0));
    // A second value in place of -9.81 shows that the old gravity is saved at each opening and not
    // restored from a constant. It also covers leaving by the play button.
    physics->world().set_gravity({0, -4, 0});
    click("Canvas/MainPanel/CarsButton");
    click(kCars + "PlayButton");
    EXPECT_EQ(physics->world().gravity(), Vec3(0, -4, 0));
}

// Top speed goes from level 1 to 2 for 200 and from 2 to 3 for 400, which uses up the 600 exactly.
// Level 3 is the last: the price gives way to UPGRADED and the button disappears. Each level fills
// another fifth of the bar.
TEST_F(Cars, UpgradesSpendCoinsUpToTheLastLevel) {
    open_cars(600);
    click(kCars + "Car1/Owned/Upgrade");
    // The run-wide number says which car is being upgraded, and the matching page is the one
    // shown.
    EXPECT_EQ(engine.run_wide<GameManager>().weapon_upgrade_no, 1);
    const std::string row = kCars + "UpgradePanel/Page1/TopSpeed/";
    EXPECT_TRUE(shown(kCars + "UpgradePanel/Page1"));
    EXPECT_FALSE(shown(kCars + "UpgradePanel/Page2"));
    EXPECT_FLOAT_EQ(get<Image>(row + "Fill").fill_amount, 0.2f);
    EXPECT_EQ(text(row + "Price"), "200");
    const struct {
        int coins_after;
        int level;
        const char* price;
        bool button;
        float fill;
    } presses[] = {{400, 2, "400", true, 0.4f}, {0, 3, "UPGRADED", false, 0.6f}};
    for (const auto& p : presses) {
        click(row + "Buy");
        EXPECT_EQ(prefs::get_int(engine, "total_coins"), p.coins_after);
        // The stored keys do not follow the labels: top speed is kept under clipsize and brakes
        // under damage.
        EXPECT_EQ(prefs::get_int(engine, "weapon_1_clipsize"), p.level);
        EXPECT_EQ(text(row + "Price"), p.price);
        EXPECT_EQ(shown(row + "Buy"), p.button);
        EXPECT_NEAR(get<Image>(row + "Fill").fill_amount, p.fill, 1e-5);
        EXPECT_EQ(text(kCars + "Coins/Value"), std::to_string(p.coins_after))
            << "the car screen's coins";
    }
    EXPECT_TRUE(shown(row + "Pips/Pip3"));

    // The next stat cannot be paid: nothing changes and the popup says why.
    click(kCars + "UpgradePanel/Page1/Brakes/Buy");
    EXPECT_EQ(prefs::get_int(engine, "weapon_1_damage"), 1);
    EXPECT_TRUE(shown("Canvas/NotEnoughCoins"));
    EXPECT_FALSE(model_shown(1));
    click("Canvas/NotEnoughCoins/Box/Ok");
    // Both the popup and the panel have to be closed before the model is checked.
    click(kCars + "UpgradePanel/BackButton");
    EXPECT_FALSE(shown(kCars + "UpgradePanel"));
    EXPECT_TRUE(model_shown(1));
}

// A speed bar is read against 600, so 0.6 gives 360 KM/H; other bars are read in tenths. 0.7f is
// stored slightly below 0.7, so cutting the product instead of rounding it could show 6.
TEST_F(Cars, FixedBarsReadTheirFillAsSpeedOrTenths) {
    const struct {
        float fill;
        bool is_speed;
        const char* shown;
    } cases[] = {{0.6f, true, "360 KM/H"}, {0.6f, false, "6 /10"}, {0.7f, false, "7 /10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Kept detached until its fields are set, because the label is written once the handler
        // runs.
        Object* bar = engine.create_detached("Bar");
        auto* image = bar->add_component<Image>();
        image->fill_amount = c.fill;
        auto* label = bar->add_component<Text>();
        auto* handler = bar->add_component<inventory_handler>();
        handler->fill_bar = ref(image);
        handler->percentage_txt = ref(label);
        handler->is_speed = c.is_speed;
        engine.attach(bar, nullptr);
        engine.activate_tree(bar);
        run(1);
        EXPECT_EQ(label->text, c.shown);
        engine.destroy(bar);
    }
}

// The car screen's bars: each car's values as the race applies them, upgrades included.
TEST_F(Cars, StatBarsShowTheValuesTheCarDrivesWith) {
    // Stored before the menu loads, so the bars start out with the upgrade. Brakes and nitro stay
    // at level 1, which explains 6600 and 60 here against 7200 and 70 at level 2 in the set-up
    // test below.
    prefs::set_int(engine, "weapon_2_clipsize", 3);
    open_cars(10);
    click(kCars + "Pick2");
    run(1);
    const std::string bar = kCars + "Car2/Stats/";
    EXPECT_EQ(text(bar + "TopSpeed/Value"), "415 KM/H");
    EXPECT_NEAR(get<Image>(bar + "TopSpeed/Fill").fill_amount, 415.0 / 600.0, 1e-5);
    EXPECT_EQ(text(bar + "Brakes/Value"), "6600");
    EXPECT_EQ(text(bar + "Nitro/Value"), "60");
    EXPECT_EQ(text(bar + "TopSpeed/Name"), "TOP SPEED");
}

// The player car built by a race starts from its base values plus the selected car's upgrades.
TEST_F(Cars, ThePlayerCarSetUpAppliesBaseValuesAndUpgrades) {
    // Level 1 already adds something. Car 7 has no base values, so it starts from the model's 200,
    // 4000 and 0, and level 1 makes them 205, 4600 and 10. The opponent row shows the same model
    // left as it was, although upgrades are stored for its car number.
    const struct {
        int car;
        int clipsize, damage, nos;  // 0: never bought (reads as level 1)
        bool ai;
        float top_speed, brake_torque, nitrous;
    } cases[] = {
        {1, 0, 0, 0, false, 305, 4600, 60},
        {4, 0, 3, 0, false, 585, 2800, 80},
        {2, 3, 2, 2, false, 415, 7200, 70},
        {7, 0, 0, 0, false, 205, 4600, 10},  // no base values: the model's own
        {1, 3, 3, 3, true, 200, 4000, 0},    // opponents keep theirs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << (c.ai ? " (AI)" : ""));
        auto fresh = PrefsStore::in_memory();
        engine.set_service<PrefsStore>(fresh.get());
        // Picks the car whose base values and stored upgrades the set-up will read.
        game_data::Instance(engine).set_ist_weapon_no(c.car);
        const std::string n = std::to_string(c.car);
        // A zero in the table leaves the key out of the store altogether, which is the case of an
        // upgrade never bought.
        if (c.clipsize) prefs::set_int(engine, "weapon_" + n + "_clipsize", c.clipsize);
        if (c.damage) prefs::set_int(engine, "weapon_" + n + "_damage", c.damage);
        if (c.nos) prefs::set_int(engine, "weapon_" + n + "_nos", c.nos);
        Object* car = engine.create_detached("Car");
        auto* controller = car->add_component<VehicleController>();
        // Must be set before activation, since the set-up checks it to leave opponents alone.
        car->add_component<CarStatus>()->Is_AiCar = c.ai;
        car->add_component<PlayerCarSetup>();
        engine.attach(car, nullptr);
        // Activation alone applies the values: no frame is run before they are checked.
        engine.activate_tree(car);
        EXPECT_FLOAT_EQ(controller->top_speed, c.top_speed);
        EXPECT_FLOAT_EQ(controller->brake_torque, c.brake_torque);
        EXPECT_FLOAT_EQ(controller->nitrous_reserve, c.nitrous);
        engine.destroy(car);
        // Runs the frame after the car's removal while its own store is still in place, then gives
        // the shared store back before fresh is destroyed.
        engine.frame(kFrame);
        engine.set_service<PrefsStore>(store.get());
    }
}

// One slide takes less than 1.5 seconds. The first figure needs one slide to reach the middle; a
// change needs two, since the old figure goes out before the next comes in.
TEST_F(Cars, TheTurntableRunsFiguresInAndOut) {
    // The turntable uses the same stored selection as the car screen, so figure 2 is the one that
    // comes in first.
    prefs::set_int(engine, "weapon_sel_1", 2);
    prefs::set_int(engine, "total_coins", 1500);
    load("1");
    const std::string t = "Canvas/TurntablePanel/";
    // This reference belongs to the loaded scene, so it may be used only until the go button
    // reloads it.
    auto& turntable = get<character_selection>("Canvas/TurntablePanel");
    EXPECT_TRUE(shown("Stage/Figure2"));
    EXPECT_TRUE(shown(t + "Info2"));
    EXPECT_TRUE(turntable.Move_Mid);
    run_seconds(1.5);
    EXPECT_FALSE(turntable.Move_Mid) << "arrived in the middle";
    EXPECT_NEAR(at("Stage/Figure2").local_euler().y, 0, 0.01);

    click(t + "Next");
    EXPECT_FALSE(shown(t + "Info2"));
    run_seconds(1.5);  // out to the right, the next one in from the left
    // After the first slide the old figure is hidden and the index has already moved to 3, though
    // the new figure is still on its way in.
    EXPECT_FALSE(shown("Stage/Figure2"));
    EXPECT_EQ(turntable.current_character, 3);
    EXPECT_TRUE(shown(t + "Info3"));
    run_seconds(1.5);
    EXPECT_FALSE(turntable.Move_Mid);

    // The figure costs 1500, all there is, and buying it also selects it.
    click(t + "Info3/Buy");
    EXPECT_EQ(prefs::get_int(engine, "total_coins"), 0);
    EXPECT_EQ(prefs::get_int(engine, "characters_unlocked_3"), 1);
    EXPECT_EQ(prefs::get_int(engine, "weapon_sel_1"), 3);

    // A direct pick swaps the figures at once: no time runs between this click and the checks.
    click(t + "Pick1");
    EXPECT_EQ(get<Image>(t + "Pick1").sprite.name, "sprites/menus/char_selected");
    EXPECT_EQ(get<Image>(t + "Pick3").sprite.name, "sprites/menus/char_normal");
    EXPECT_TRUE(shown("Stage/Figure1"));
    EXPECT_FALSE(shown("Stage/Figure3"));
    click(t + "Go");
    EXPECT_EQ(prefs::get_int(engine, "weapon_sel_1"), 1);
    // Go stops scaled time, so the loading panel must be able to finish its work at a time scale
    // of 0.
    EXPECT_FLOAT_EQ(engine.time().time_scale, 0.0f);
    EXPECT_TRUE(shown("LoadingPanel"));
    run(30);
    EXPECT_EQ(scene(), "1") << "reloaded through the loading panel";
    EXPECT_FLOAT_EQ(engine.time().time_scale, 1.0f) << "the new scene's time runs as before Go";
}

}  // namespace
}  // namespace zd::test
