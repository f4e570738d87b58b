#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/reward_coins.h"
#include "ads/reward_video_interface.h"

namespace zd::test {
namespace {

class RewardTest : public AdsTest {
protected:
    void SetUp() override {
        serve_promo_from_loopback();
        make_ads_object();
        ads->get_component<AdManager>()->InitializeAds();
        // The known balance lets the coin test expect 110 and the race test expect an untouched
        // 100.
        prefs::set_int(*engine, "total_coins", 100);
    }
    reward_video_interface* reward_button(
        const std::function<void(reward_video_interface&)>& flags) {
        Object* o = detached("RewardButton");
        auto* b = o->add_component<reward_video_interface>();
        // The flags are set before place(), because a button decides on its visibility when it
        // becomes active.
        flags(*b);
        Object* panel = detached("RewardPanel");
        // The panel starts closed, so finding it open later shows that the reward opened it.
        panel->set_active(false);
        b->panel_to_enable_for_reward = ref(place(panel));
        b->coins_text = ref(place(detached("CoinsText"))->add_component<Text>());
        place(o);
        frame();
        return b;
    }
    // The main menu with its level and car panels, each counting its activations.
    void main_menu() {
        Object* menu = detached("MainMenu");
        auto* m = menu->add_component<MainMenuStandIn>();
        for (auto [field, name] : {std::pair{&m->level_selection_panel, "LevelSelection"},
                                   std::pair{&m->character_Selection, "CarSelection"}}) {
            Object* p = detached(name);
            // Added before the menu is placed, so activations during placing may already count;
            // tests therefore take a starting value and compare differences.
            p->add_component<ActivationCounter>();
            engine->attach(p, menu);
            *field = ref(p);
        }
        place(menu);
    }
    // Needs main_menu() to have run: the path is looked up and used without a null check.
    int enables(const char* path) {
        return engine->find(path)->get_component<ActivationCounter>()->enables;
    }
    HudRewardsStandIn* race_hud() {
        Object* o = detached("HUD");
        o->set_tag("ingamegui");
        auto* hud = o->add_component<HudRewardsStandIn>();
        place(o);
        return hud;
    }
};

TEST_F(RewardTest, CoinRewardsAddWhatTheyShow) {
    auto* fixed = reward_button([](reward_video_interface& b) { b.is_any_panel_to_enable = true; });
    fixed->VideoAdCompleted();
    EXPECT_EQ(prefs::get_int(*engine, "total_coins"), 110);
    EXPECT_EQ(fixed->coins_text->text, "10");
    EXPECT_TRUE(fixed->panel_to_enable_for_reward->active_self());

    auto* random = reward_button(
        [](reward_video_interface& b) { b.is_any_panel_to_enable = b.random_coins_or_not = true; });
    std::set<int> amounts;
    // The set is sorted, so its first and last entries are the smallest and largest amounts. If
    // the ten values 0 to 9 are equally likely, 200 draws miss a given one with a chance of
    // 0.9^200, below one in a billion.
    for (int i = 0; i < 200; ++i) {
        // The balance keeps growing over the loop, so the shown text is compared with the
        // difference.
        const int before = prefs::get_int(*engine, "total_coins");
        random->VideoAdCompleted();
        const int added = prefs::get_int(*engine, "total_coins") - before;
        EXPECT_EQ(random->coins_text->text, std::to_string(added));
        amounts.insert(added);
    }
    EXPECT_EQ(*amounts.begin(), 0);
    EXPECT_EQ(*amounts.rbegin(), 9);  // the end is excluded
}

TEST_F(RewardTest, RaceRewardsGoToTheRaceHud) {
    // No HUD is placed yet, so this reward has no receiver and must still finish.
    auto* without_hud = reward_button([](reward_video_interface& b) { b.is_double_coins = true; });
    without_hud->VideoAdCompleted();
    EXPECT_FALSE(without_hud->object().active_self());  // hides itself all the same

    HudRewardsStandIn* hud = race_hud();
    auto* double_coins = reward_button([](reward_video_interface& b) {
        b.is_double_coins = b.revive_functionality = true;  // the first flag decides
    });
    auto* revive = reward_button([](reward_video_interface& b) { b.revive_functionality = true; });
    double_coins->VideoAdCompleted();
    revive->VideoAdCompleted();
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"double coins", "free life"}));
    EXPECT_FALSE(double_coins->object().active_self());
    // Unlike the double-coins button, the revive button stays visible after its reward.
    EXPECT_TRUE(revive->object().active_self());
    EXPECT_EQ(prefs::get_int(*engine, "total_coins"), 100);
}

TEST_F(RewardTest, TheCarRewardUnlocksTheLowestCarNotOwned) {
    main_menu();
    const struct {
        // Owning 1 and 3 must unlock 2, the gap, not the car after the highest one owned. With all
        // four owned nothing is left to unlock.
        std::vector<int> owned;
        int unlocked;  // 0: none
    } cases[] = {{{1, 2}, 3}, {{1, 3}, 2}, {{1, 2, 3, 4}, 0}};
    auto* button = reward_button([](reward_video_interface& b) { b.IsUnlockCarsOrWeapons = true; });
    // Taken after the button is built; from here on each reward must add exactly one activation.
    int refreshes = enables("MainMenu/CarSelection");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        // The saved values outlast a case, so all four cars are locked again before the owned ones
        // are set.
        for (int n = 1; n <= 4; ++n)
            prefs::set_int(*engine, "weapons_unlocked_" + std::to_string(n), 0);
        for (int n : c.owned) prefs::set_int(*engine, "weapons_unlocked_" + std::to_string(n), 1);
        prefs::set_int(*engine, "weapon_sel_1", 1);
        button->VideoAdCompleted();
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(prefs::get_int(*engine, "weapons_unlocked_" + std::to_string(n)),
                      n == c.unlocked || std::count(c.owned.begin(), c.owned.end(), n) ? 1 : 0);
        // The new car also becomes the selected one; with none left the selection stays at 1.
        EXPECT_EQ(prefs::get_int(*engine, "weapon_sel_1"), c.unlocked ? c.unlocked : 1);
        EXPECT_EQ(enables("MainMenu/CarSelection"), ++refreshes);  // the screen re-reads
    }
}

TEST_F(RewardTest, TheLevelRewardAddsOneLevelEvenPastTheLast) {
    main_menu();
    prefs::set_int(*engine, "levels_unlocked", 40);
    auto* button = reward_button([](reward_video_interface& b) { b.IsUnlockLevels = true; });
    const int refreshes = enables("MainMenu/LevelSelection");
    button->VideoAdCompleted();
    // The count is stored without an upper limit at 40.
    EXPECT_EQ(prefs::get_int(*engine, "levels_unlocked"), 41);
    EXPECT_TRUE(button->panel_to_enable_for_reward->active_self());
    EXPECT_EQ(enables("MainMenu/LevelSelection"), refreshes + 1);
}

TEST_F(RewardTest, UnlockButtonsNeedAReadyVideoAndEveryButtonNeedsTheNetwork) {
    const std::string placement = settings.get_string("ad_placement_reward_not_enough_coins");
    // The last row uses a revive button, which does not need a ready video, so its hiding can come
    // from the network alone.
    const struct {
        const char* name;
        bool unlock;
        bool ready;
        bool reachable;
        bool visible;
    } cases[] = {
        {"unlock, video ready", true, true, true, true},
        {"unlock, no video", true, false, true, false},
        {"revive, no video", false, false, true, true},
        {"no network", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network.set_ready(placement, c.ready);
        app.set_reachable(c.reachable);
        auto* button = reward_button([&](reward_video_interface& b) {
            b.IsUnlockLevels = c.unlock;
            b.revive_functionality = !c.unlock;
        });
        // Visibility is decided again on activation, so the button is switched off and on.
        button->object().set_active(false);
        button->object().set_active(true);  // the panel opens again
        EXPECT_EQ(button->object().active_self(), c.visible);
    }
    app.set_reachable(true);
}

TEST_F(RewardTest, TheMenuRewardPanelRestoresThePanelAndItsBanner) {
    const struct {
        const char* open;
        std::vector<std::string> banner;
        // Empty means no second panel; since no panel has an empty name, the comparison below then
        // matches nothing.
        const char* under = "";  // a panel open beneath it
    } cases[] = {
        {"MainMenuPanel", {"hide banner"}},
        {"LevelSelectionPanel", {"hide banner", "show banner"}},
        {"SettingsPanel", {"hide banner", "show banner"}},
        // The notice over the car screen: both come back, the notice on top.
        {"NotEnoughCoins", {"hide banner", "show banner"}, "CarPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        Object* panel = detached("RewardCoins");
        panel->set_active(false);
        auto* reward = panel->add_component<reward_coins>();
        std::map<std::string, Object*> panels;
        for (auto [field, name] : {std::pair{&reward->main_menu_panel, "MainMenuPanel"},
                                   std::pair{&reward->setting_menu_panel, "SettingsPanel"},
                                   std::pair{&reward->level_selection_panel, "LevelSelectionPanel"},
                                   std::pair{&reward->character_Selection, "CarPanel"},
                                   std::pair{&reward->nec_panel, "NotEnoughCoins"}}) {
            Object* p = detached(name);
            p->set_active(name == std::string(c.open) || name == std::string(c.under));
            *field = ref(place(p));
            panels[name] = p;
        }
        place(panel);
        // Activated after the other panels are placed, because opening it looks for the one on
        // screen, remembers it and hides it.
        panel->set_active(true);
        EXPECT_FALSE(panels[c.open]->active_self());
        // With two panels open, the notice is the one remembered, not the car screen under it.
        EXPECT_EQ(reward->prev_panel.get(), panels[c.open]);
        // Listening starts once the panel is open, so the list holds just the events of
        // ok_pressed(). Returning to the main menu hides the banner without asking for it again.
        AdEvents events(*engine);
        reward->ok_pressed();
        EXPECT_FALSE(panel->active_self());
        EXPECT_TRUE(panels[c.open]->active_self());
        if (*c.under) {
            EXPECT_TRUE(panels[c.under]->active_self());
        }
        EXPECT_EQ(events.heard, c.banner);
    }
}

}  // namespace
}  // namespace zd::test
