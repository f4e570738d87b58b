// The item buttons of the shipped race HUD: a press spends one saved item, an empty count
// opens the item store instead.

#include <gtest/gtest.h>

#include "app/all_types.h"
#include "combat/race_hud_items.h"
#include "combat/store_item_controller.h"
#include "hud/hud_fixture.h"

namespace zd::test {
namespace {

class RaceItemsTest : public HudTest {
protected:
    void SetUp() override {
        register_all_types();
        HudTest::SetUp();
        store_panel = engine->create_object("ItemStore");
        store_panel->set_active(false);
        hud->store_panel = ref(store_panel);
        hud->enable_para_objs();  // the go signal shows the buttons
    }
    // The counts as the item store leaves them after a purchase.
    void bought(const char* key, int count) {
        prefs::set_int(*engine, key, count);
        hud_object->send_message("refresh_values");
    }
    Object* store_panel = nullptr;
};

struct PressCase {
    const char* button;
    const char* key;
    int saved;
    bool player;  // an object tagged "Player" is in the race
    int left;
    // Also tells whether the key must be missing afterwards: a row that opens the store never had
    // a count saved.
    bool store_opens;
};

TEST_F(RaceItemsTest, APressSpendsOneSavedItemOrOpensTheStoreWhenNoneIsLeft) {
    // With 2 med kits saved, a press leaves 1 when a player is present and 2 when none is, and the
    // store stays shut either way. The Rockets row spends from air_strike_count, the same key as
    // AirStrike.
    const PressCase cases[] = {
        {"AirStrike", "air_strike_count", 3, true, 2, false},
        {"AirStrike", "air_strike_count", 0, true, 0, true},
        {"MedKit", "medic_pack_count", 2, true, 1, false},
        {"MedKit", "medic_pack_count", 2, false, 2, false},
        {"MedKit", "medic_pack_count", 0, true, 0, true},
        {"Grenade", "grenade_count", 1, true, 0, false},
        {"Grenade", "grenade_count", 0, true, 0, true},
        {"Rockets", "air_strike_count", 1, true, 0, false},
    };
    for (const auto& c : cases) {
        again();
        const std::string what = std::string(c.button) + " with " + std::to_string(c.saved);
        if (c.player) {
            Object* player = engine->create_object("Player");
            player->set_tag("Player");
            // The HUD object exists before this player does, so the reference is filled in by
            // hand.
            hud_object->get_component<store_item_controller>()->player = ref(player);
        }
        // A zero count is not written, so the key stays absent and the has_key check below can
        // tell "never saved" from "spent down to 0", as in the Grenade row that goes from 1 to 0.
        if (c.saved > 0) bought(c.key, c.saved);
        click("Controls/Items/" + std::string(c.button));
        EXPECT_EQ(prefs::get_int(*engine, c.key), c.left) << what;
        EXPECT_EQ(prefs::has_key(*engine, c.key), !c.store_opens) << what << ": nothing saved";
        EXPECT_EQ(store_panel->active_self(), c.store_opens) << what;
    }
}

TEST_F(RaceItemsTest, TheCountersShowTheSavedItemsAndFollowEveryChange) {
    EXPECT_EQ(text("Controls/Items/AirStrike/Count"), "0");
    bought("air_strike_count", 4);
    bought("medic_pack_count", 2);
    bought("grenade_count", 5);
    EXPECT_EQ(text("Controls/Items/AirStrike/Count"), "4");
    EXPECT_EQ(text("Controls/Items/MedKit/Count"), "2");
    EXPECT_EQ(text("Controls/Items/Grenade/Count"), "5");
    EXPECT_EQ(text("Controls/Items/Rockets/Count"), "0");
    // This test adds no player, yet the press takes grenades from 5 to 4; only the MedKit row
    // above shows a press that needs one.
    click("Controls/Items/Grenade");
    EXPECT_EQ(text("Controls/Items/Grenade/Count"), "4");
    EXPECT_EQ(hud_object->get_component<RaceHudItems>()->total_grenade_packs, 4);
}

}  // namespace
}  // namespace zd::test
