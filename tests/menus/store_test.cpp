// The item store from the menu and from a race.

#include "menu_scenes.h"
#include "menus/item_store.h"
#include "race/game_manager.h"

namespace zd::test {
namespace {

using Store = MenuScenes;

// Holding exactly the price has to be enough: 250 coins less 250 leaves 0, and the pack of three
// takes the kits from 2 to 5. The second row presses MedKit1 with no coins left, and nothing may
// change. Air strikes are never set here, so their 1 is the menu's first-run value.
TEST_F(Store, BuyingAPackWithExactlyThePriceFromTheMenu) {
    prefs::set_int(engine, "language_selected", 1);
    prefs::set_int(engine, "total_coins", 250);
    prefs::set_int(engine, "medic_pack_count", 2);
    load("main_menu");
    click("Canvas/MainPanel/StoreButton");
    ASSERT_TRUE(shown("StorePanel"));
    EXPECT_FALSE(shown("Canvas/MainPanel")) << "the store covers the panel it came from";
    EXPECT_EQ(text("StorePanel/MedKit3/Price"), "250");
    const struct {
        const char* pack;
        int coins, medic, air;
    } buys[] = {{"MedKit3", 0, 5, 1}, {"MedKit1", 0, 5, 1}};
    for (const auto& b : buys) {
        click(std::string("StorePanel/") + b.pack);
        EXPECT_EQ(prefs::get_int(engine, "total_coins"), b.coins) << b.pack;
        EXPECT_EQ(prefs::get_int(engine, "medic_pack_count"), b.medic) << b.pack;
        EXPECT_EQ(prefs::get_int(engine, "air_strike_count"), b.air) << b.pack;
    }
    EXPECT_EQ(text("StorePanel/MedKitCount/Value"), "5");
    EXPECT_EQ(text("StorePanel/Coins/Value"), "0");
    EXPECT_FLOAT_EQ(engine.time().time_scale, 1.0f) << "the menu is never paused";
    click("StorePanel/BackButton");
    EXPECT_FALSE(shown("StorePanel"));
    EXPECT_TRUE(shown("Canvas/MainPanel"));
}

// The race scene holds the same store over its failure panel.
TEST_F(Store, InARaceTheStorePausesTheGameUntilItCloses) {
    // Of the three ways to close, only Play while the race still runs brings the failure panel
    // back. All three must let time run again.
    const struct {
        const char* name;
        bool game_ended;
        const char* close;
        bool panel_back;
    } cases[] = {{"play during the race", false, "PlayButton", true},
                 {"play after the race ended", true, "PlayButton", false},
                 {"back in a race", false, "BackButton", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load("2");
        // Scene 2 is empty, so the test builds the player, the tagged HUD with its game manager,
        // and the failure panel by itself.
        engine.create_object("Player")->set_tag("Player");
        Object* hud = engine.create_object("RaceHUD");
        hud->set_tag("ingamegui");
        hud->add_component<GameManager>()->game_end_called = c.game_ended;
        Object* fail_panel = engine.create_object("FailPanel", hud);
        Object* store_panel = engine.instantiate(TemplateRef{"menus/item_store"});
        ASSERT_TRUE(store_panel);
        // Sets the state the store would find when opened from the failure panel: that panel
        // hidden, the store shown and told where it came from. As the panel starts hidden, finding
        // it active afterwards can only be the work of the closing button.
        fail_panel->set_active(false);
        store_panel->set_active(true);
        store_panel->get_component<store_selection>()->set_prev_panel(ref(fail_panel));
        run(1);
        EXPECT_FLOAT_EQ(engine.time().time_scale, 0.0f);
        click(std::string("StorePanel/") + c.close);
        EXPECT_FALSE(store_panel->active_self());
        EXPECT_FLOAT_EQ(engine.time().time_scale, 1.0f);
        EXPECT_EQ(fail_panel->active_self(), c.panel_back);
    }
}

TEST_F(Store, TheLegacyStoresOnlyAddMissingFirstRunValues) {
    prefs::set_int(engine, "total_coins", 40);
    Object* legacy = engine.create_object("Legacy");
    // The namespace is needed: inside a test of this fixture, plain store means the fixture's
    // saved-state member, which hides the type.
    legacy->add_component<zd::store>();
    legacy->add_component<store1>();
    run(1);
    EXPECT_EQ(prefs::get_int(engine, "total_coins"), 40);
    // Both components start on the same object. The 4 is written by the one added first; store1
    // then finds the key present, keeps it and takes it into its own field, as the check below
    // shows.
    EXPECT_EQ(prefs::get_int(engine, "air_strike_count"), 4) << "the first legacy store's";
    EXPECT_EQ(prefs::get_int(engine, "medic_pack_count"), 2);
    EXPECT_EQ(legacy->get_component<store1>()->air_strike_count, 4);
    EXPECT_FALSE(legacy->get_component<zd::store>()->show_gui);
}

}  // namespace
}  // namespace zd::test
