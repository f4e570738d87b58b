/*
 * Shows and sells the car upgrades, whose levels are saved under one key per car and stat. The
 * bars and pips seed a missing level in awake and later draw from the saved value. A purchase
 * takes its price from the label that fill_bar wrote, spends the coins, saves the next level and
 * draws the bar again. Display bars with the same car and stat read the same saved level.
 */
#include "menus/upgrades.h"

#include <cmath>

#include "common/prefs.h"
#include "hud/peer_calls.h"
#include "menus/car_panels.h"
#include "menus/menu_calls.h"
#include "platform/core/translator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "race/game_manager.h"

namespace zd {
namespace {

// Five levels fill a bar: level 3 gives 0.6 and level 5 gives 1.0.
constexpr float kFillPerLevel = 0.2f;

void set_fill(const Ref<Image>& bar, int level) {
    if (Image* image = bar.get()) image->fill_amount = static_cast<float>(level) * kFillPerLevel;
}

// A level outside the list gives an empty text, which upgrade_pressed then refuses as a price.
std::string price_of(const std::vector<int>& prices, int level) {
    return level >= 0 && static_cast<std::size_t>(level) < prices.size()
               ? std::to_string(prices[static_cast<std::size_t>(level)])
               : std::string();
}

// Searches depth first, starting with the root itself, and returns the first match or null.
Object* find_named(Object* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (Object* c : root->children())
        if (Object* found = find_named(c, name)) return found;
    return nullptr;
}

}  // namespace

std::string upgrade_key(int car, const std::string& stat) {
    return saved::car_upgrade(car, stat);
}

// ---- the upgrade panel ----------------------------------------------------------------------

void weapons_upgrade::describe(Describe<weapons_upgrade>& d) {
    d.ZD_FIELD(guns)
        .ZD_FIELD(current_weapon)
        .ZD_FIELD(weapons_selection_panel)
        .ZD_OP(back_pressed);
}

// The page is chosen again at each opening, because the car to upgrade is set in the run-wide
// GameManager beforehand.
void weapons_upgrade::on_enable() {
    current_weapon = engine().run_wide<GameManager>().weapon_upgrade_no;
    menus::show_only(guns, current_weapon);
}

void weapons_upgrade::back_pressed() {
    if (Object* banner = engine().find_with_tag("custom_banner"))
        banner->send_message("screen_change", 1);
    // Page 0 is left out of the hiding.
    for (std::size_t page = 1; page < guns.size(); ++page) menus::set_active(guns[page], false);
    object().set_active(false);
    menus::click(engine());
}

// ---- upgrade bars ---------------------------------------------------------------------------

void inventory::describe(Describe<inventory>& d) {
    using I = inventory;
    d.field("inventory_name", &I::inventory_name)
        .field("weapon_number", &I::weapon_number)
        .field("initial_value", &I::initial_value)
        .field("final_value", &I::final_value)
        .field("upgrade_prices", &I::upgrade_prices)
        .field("upgrade_price_text", &I::upgrade_price_text)
        .field("upgrade_btn", &I::upgrade_btn)
        .field("bar_image", &I::bar_image)
        .field("not_enough_coinobj", &I::not_enough_coinobj)
        .field("weapon_upgrade_panel", &I::weapon_upgrade_panel)
        .field("weapon_name", &I::weapon_name)
        .field("next_invent_no", &I::next_invent_no)
        .op("fill_bar", &I::fill_bar)
        .op("upgrade_pressed", &I::upgrade_pressed);
}

// The key must be built before fill_bar or upgrade_pressed use it. An already saved level stays,
// so initial_value matters only the first time.
void inventory::awake() {
    weapon_name = upgrade_key(weapon_number, inventory_name);
    prefs::set_int_if_absent(engine(), weapon_name, initial_value);
}

// Prices are indexed by the level being bought: at level 2 the label shows upgrade_prices[3] and
// next_invent_no becomes 3. At final_value the button goes away and next_invent_no stays at the
// present level.
void inventory::fill_bar() {
    const int level = prefs::get_int(engine(), weapon_name);
    set_fill(bar_image, level);
    if (level < final_value) {
        menus::set_text(upgrade_price_text, price_of(upgrade_prices, level + 1));
        next_invent_no = level + 1;
    } else {
        menus::set_active(upgrade_btn, false);
        menus::set_text(upgrade_price_text, translated(engine(), "UPGRADED"));
        next_invent_no = level;
    }
}

// Relies on an earlier fill_bar for both the price on the label and next_invent_no, so the two
// must always be set together.
void inventory::upgrade_pressed() {
    const Text* label = upgrade_price_text.get();
    const auto price = label ? menus::parse_number(label->text) : std::nullopt;
    if (!price) return;  // "UPGRADED" or an empty label is no price
    // Stays in scope to the end of the method, so the coin payment and the new level are both
    // written while it is open.
    const prefs::Transaction purchase(engine());
    if (menus::spend_coins(engine(), *price)) {
        prefs::set_int(engine(), weapon_name, next_invent_no);
        // Comes after the level is saved because it reads that level back to set the bar, the next
        // price and next_invent_no.
        fill_bar();
        // The coin total is shown by another object of the same hierarchy, so it is told by
        // message to show the reduced sum.
        if (Object* screen = find_named(object().root(), "Weapon_Selection"))
            screen->send_message("show_total_coins");
        return;
    }
    if (Object* popup = not_enough_coinobj.get()) {
        popup->set_active(true);
        // The popup is given the upgrade panel as the place to return to, and the showroom cars
        // are hidden while it is open.
        peers::set_return_panel(*popup, weapon_upgrade_panel.get());
        hide_showroom_models(engine(), "selection_cars");
    }
}

// ---- display bars, pips and labels ----------------------------------------------------------

void bar_fill::describe(Describe<bar_fill>& d) {
    d.ZD_FIELD(inventory_name)
        .ZD_FIELD(weapon_number)
        .ZD_FIELD(initial_value)
        .ZD_FIELD(final_value)
        .ZD_FIELD(bar_image)
        .ZD_FIELD(weapon_name)
        .ZD_OP(fill_bar);
}

// Uses the same key as an inventory for this car and stat, so whichever awakes first seeds the
// level and the other leaves it.
void bar_fill::awake() {
    weapon_name = upgrade_key(weapon_number, inventory_name);
    prefs::set_int_if_absent(engine(), weapon_name, initial_value);
}

// Display only: it sets the fill and touches neither price nor button.
void bar_fill::fill_bar() {
    set_fill(bar_image, prefs::get_int(engine(), weapon_name));
}

void clip_size_controller::describe(Describe<clip_size_controller>& d) {
    using C = clip_size_controller;
    d.field("weapon_number", &C::weapon_number)
        .field("initial_value", &C::initial_value)
        .field("final_value", &C::final_value)
        .field("upgrade_price_text", &C::upgrade_price_text)
        .field("upgrade_btn", &C::upgrade_btn)
        .field("blips", &C::blips)
        .field("upgrade_prices", &C::upgrade_prices)
        .field("weapon_name", &C::weapon_name)
        .op("activate_blips", &C::activate_blips);
}

void clip_size_controller::awake() {
    // Here weapon_name holds just the car number; the saved level is reached through upgrade_key
    // each time.
    weapon_name = std::to_string(weapon_number);
    prefs::set_int_if_absent(engine(), upgrade_key(weapon_number, "clipsize"), initial_value);
}

// Pips count from 1 and entry 0 is not touched: at level 3, entries 1 to 3 are lit and the rest
// are dark. Below final_value the label shows the price of the next level; at the top it is
// emptied and the button hidden.
void clip_size_controller::activate_blips() {
    const int level = prefs::get_int(engine(), upgrade_key(weapon_number, "clipsize"));
    for (std::size_t i = 1; i < blips.size(); ++i)
        menus::set_active(blips[i], static_cast<int>(i) <= level);
    const bool more = level < final_value;
    menus::set_active(upgrade_btn, more);
    menus::set_text(upgrade_price_text, more ? price_of(upgrade_prices, level + 1) : std::string());
}

void inventory_handler::describe(Describe<inventory_handler>& d) {
    d.ZD_FIELD(fill_bar)
        .ZD_FIELD(percentage_txt)
        .ZD_FIELD(is_speed);
}

// Reads the bar once, at start, so later changes of the fill do not reach the text.
void inventory_handler::start() {
    const Image* bar = fill_bar.get();
    if (!bar) return;
    // The whole tenths of the fill; the small margin keeps 0.6 from reading as 5.99.
    const int v = static_cast<int>(std::floor(static_cast<float>(bar->fill_amount) * 10 + 1e-4f));
    // A fill of 0.6 gives v = 6, shown as "360 KM/H" for speed and as "6 /10" otherwise.
    menus::set_text(percentage_txt,
                    is_speed ? std::to_string(v * 60) + " KM/H" : std::to_string(v) + " /10");
}

}  // namespace zd
