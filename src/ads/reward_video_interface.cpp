/*
 * Turns a press on a reward button into a video request and, once the video has ended, into the
 * benefit. The press hides the button and leaves it with the ad manager in DoubleCoinsButtonObj;
 * the outcome comes back through VideoAdCompleted() or VideoAdNotCompleted(). Race benefits go to
 * the HUD, while coins, levels and cars are written to the saved prefs and shown by switching menu
 * panels. The manager is reached through Ads_Obj, which start() fills.
 */
#include "ads/reward_video_interface.h"

#include <string>

#include "ads/ad_manager.h"
#include "ads/ads_platform.h"
#include "common/coins.h"
#include "common/ports/main_menu_panels.h"
#include "common/ports/port.h"
#include "common/prefs.h"

namespace zd {
namespace {

constexpr int kRewardCars = 4;  // cars 1 to 4 can be unlocked by a video

// The main menu's panels, when the main menu is loaded.
const MainMenuPanels* main_menu(const Engine& engine) {
    return engine.find_object_of_type<MainMenuPanels>(true);
}

// Accepts null, so callers can pass a panel that is unset or a menu that is not loaded.
void set_active(Object* o, bool active) {
    if (o) o->set_active(active);
}

}  // namespace

void reward_video_interface::describe(Describe<reward_video_interface>& d) {
    d.ZD_FIELD(is_double_coins)
        .ZD_FIELD(is_any_panel_to_enable)
        .ZD_FIELD(revive_functionality)
        .ZD_FIELD(IsUnlockLevels)
        .ZD_FIELD(IsUnlockCarsOrWeapons)
        .ZD_FIELD(random_coins_or_not)
        .ZD_FIELD(how_much_coins_to_give)
        .ZD_FIELD(random_range_start)
        .ZD_FIELD(random_range_end)
        .ZD_FIELD(panel_to_enable_for_reward)
        .ZD_FIELD(coins_text)
        .ZD_FIELD(Ads_Obj)
        .ZD_FIELD(ingameGUI_script)
        .ZD_OP(double_coins_pressed)
        .ZD_OP(VideoAdCompleted)
        .ZD_OP(VideoAdNotCompleted)
        .ZD_OP(Close_panel_to_enable_for_reward)
        .ZD_OP(panel_close_button);
}

// ---- visibility ------------------------------------------------------------------------------

void reward_video_interface::start() {
    Ads_Obj = ref(ads::ads_object(engine()));
    hide_without_network();
}

// Unlock buttons need a ready video to be worth showing; coin, double-coin and revive buttons
// stay up either way.
void reward_video_interface::on_enable() {
    hide_without_network();
    // The network check above may just have switched the button off, in which case the manager
    // need not be asked.
    if (!object().active_self() || !is_unlock_button()) return;
    Object* ads = Ads_Obj.get();
    auto* manager = ads ? ads->get_component<AdManager>() : nullptr;
    // Without a manager the readiness is unknown and the button stays visible.
    if (manager && !manager->IsRewardedVideiLoaded_NotEnoughCoins()) object().set_active(false);
}

void reward_video_interface::hide_without_network() {
    if (!ads::reachable(engine())) object().set_active(false);
}

// ---- the press -------------------------------------------------------------------------------

void reward_video_interface::double_coins_pressed() {
    const bool victory = is_double_coins;
    // A button with no benefit flag leaves before anything is hidden, so the press has no effect
    // on it.
    if (!victory && !is_any_panel_to_enable && !IsUnlockCarsOrWeapons && !IsUnlockLevels &&
        !revive_functionality)
        return;
    object().set_active(false);
    Object* ads = Ads_Obj.get();
    auto* manager = ads ? ads->get_component<AdManager>() : nullptr;
    if (!manager) return;
    // This must be set before the show call: the manager clears it when no video is ready, and the
    // comparison below relies on that to tell whether one is playing.
    manager->DoubleCoinsButtonObj = ref(&object());
    if (victory)
        manager->ShowRewardVideoAd_Victory();
    else
        manager->ShowRewardVideoAd_NotEnoughCoins();
    const bool playing = manager->DoubleCoinsButtonObj == &object();  // cleared when none was ready
    // The HUD hears true only for a video that really started; VideoAdNotCompleted() sends the
    // matching false.
    if (playing && revive_button())
        if (HudRewards* hud = race_hud()) hud->revive_video_playing(true);
}

// ---- the reward ------------------------------------------------------------------------------

void reward_video_interface::VideoAdCompleted() {
    // One video gives one benefit: with is_double_coins and revive_functionality both set, only
    // the coins are doubled. revive_button() repeats this order, so a change here has to be made
    // there as well.
    if (is_double_coins) {
        if (HudRewards* hud = race_hud()) hud->reward_video_add_coins();
        object().set_active(false);
    } else if (is_any_panel_to_enable) {
        grant_coins();
    } else if (revive_functionality) {
        if (HudRewards* hud = race_hud()) hud->Give_The_Life(1);
    } else if (IsUnlockLevels) {
        unlock_level();
    } else if (IsUnlockCarsOrWeapons) {
        unlock_car();
    }
}

// A revive video skipped or failed gives the offer back: its button shows again while the
// offer's timer runs on. Other buttons stay as they are.
void reward_video_interface::VideoAdNotCompleted() {
    if (!revive_button()) return;
    const Object* parent = object().parent();
    // If the offer's panel was closed during the video, the button stays off; a button without a
    // parent is shown again regardless. The HUD is told in both cases.
    if (!parent || parent->active_in_hierarchy()) object().set_active(true);
    if (HudRewards* hud = race_hud()) hud->revive_video_playing(false);
}

HudRewards* reward_video_interface::race_hud() {
    auto* hud = port_of<HudRewards>(engine().find_with_tag("ingamegui"));
    // The port is an interface, so a dynamic_cast gets from it to the component; with no HUD the
    // cast gives null and the reference is emptied.
    ingameGUI_script = ref(dynamic_cast<Component*>(hud));
    return hud;
}

void reward_video_interface::grant_coins() {
    set_active(panel_to_enable_for_reward.get(), true);
    // Drawn once and kept, so the text and the balance agree. With the default range of 0 to 10
    // the draw gives 0 to 9.
    const int amount = random_coins_or_not
                           ? engine().random().int_range(random_range_start, random_range_end)
                           : how_much_coins_to_give;
    if (Text* text = coins_text.get()) text->text = std::to_string(amount);
    prefs::set_int(engine(), saved::total_coins,
                   coins::add(prefs::get_int(engine(), saved::total_coins), amount));
}

// The level selection is switched off and on so that its buttons read the new count.
void reward_video_interface::unlock_level() {
    // Saved before the panels are switched, because the buttons read the count as they come back
    // on. It goes up even when the main menu is not loaded.
    prefs::set_int(engine(), saved::levels_unlocked,
                   prefs::get_int(engine(), saved::levels_unlocked) + 1);
    set_active(panel_to_enable_for_reward.get(), true);
    const MainMenuPanels* menu = main_menu(engine());
    Object* levels = menu ? menu->level_selection() : nullptr;
    set_active(levels, false);
    set_active(levels, true);
}

void reward_video_interface::unlock_car() {
    const MainMenuPanels* menu = main_menu(engine());
    Object* cars = menu ? menu->car_selection() : nullptr;
    // Off before the writes and on after them, so the car screen comes back with the new car
    // already saved.
    set_active(cars, false);
    // The transaction spans both writes, ownership and selection, and lasts until the function
    // returns.
    const prefs::Transaction reward(engine());
    for (int n = 1; n <= kRewardCars; ++n) {
        const std::string key = saved::car_owned(n);
        // Finds the lowest car not yet owned: with cars 1 and 2 owned and 3 at zero, car 3 is
        // marked owned and selected. With all four owned, nothing is written.
        if (prefs::get_int(engine(), key) != 0) continue;
        prefs::set_int(engine(), key, 1);
        prefs::set_int(engine(), saved::weapon_sel_1, n);
        // One video unlocks one car, so the search ends at the first hit.
        break;
    }
    set_active(cars, true);
}

void reward_video_interface::Close_panel_to_enable_for_reward() {
    set_active(panel_to_enable_for_reward.get(), false);
}

void reward_video_interface::panel_close_button() {
    object().set_active(false);
    Close_panel_to_enable_for_reward();
}

}  // namespace zd
