// How a race turns out: the once-only result with its coins, the revive offer and its timer,
// coin doubling, sharing and the rate prompt.

#include "audio/play_btn_sound.h"
#include "common/coins.h"
#include "common/prefs.h"
#include "hud/in_game_gui.h"
#include "hud/level_reward.h"
#include "hud/peer_calls.h"
#include "hud/result_times.h"
#include "hud/widgets.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "race/game_manager.h"
#include "replay/race_result.h"

namespace zd {
using hud::set_active;

namespace {

void send_revive(Engine& engine) {
    if (Object* starter = engine.find_with_tag("gamestarter"))
        starter->send_message("revive_OnCheckPoint");
}

void destroy_tagged(Engine& engine, std::string_view tag) {
    for (Object* o : engine.find_all_with_tag(tag)) engine.destroy(o);
}

}  // namespace

// ---- the result -----------------------------------------------------------------------------

void InGameGUI::game_is_ended(bool won) {
    // The first report wins, and a later one is ignored even if it differs. The guard matters
    // because pay_winner() adds coins each time it runs.
    if (is_game_ended) return;
    is_game_ended = true;
    // Must be stored before calculate_scores(), which reads it to choose between the win and the
    // loss.
    game_status = won;
    calculate_scores();
}

void InGameGUI::calculate_scores() {
    // Normal speed while the banner and the ad are called for; a loss stops the game again below,
    // a win leaves it running.
    engine().time().time_scale = 1;
    Show_Banner(BANNERTYPE::LevelEndBanner);
    show_ad_without_date_checker(INTERSTITIALTYPE::LevelEndInterstitial);
    timer_Stopped = true;
    peers::refresh_value_labels(engine());
    if (game_status) {
        pay_winner();
    } else {
        engine().time().time_scale = 0;
        set_active(pause_panel, false);
        set_active(level_fail_panel, true);
    }
    // Both outcomes clear the cars, and only after pay_winner() has recorded a win and saved any
    // ghost.
    destroyallcars();
}

void InGameGUI::pay_winner() {
    // Coins, the unlocked level and the best time are saved together or not at all.
    std::optional<replay::FinishRecord> finish;
    prefs::transaction(engine(), [&] {
        // Read inside the transaction, so the coins are added to the saved total and not to an
        // older copy in the field.
        total_coins = prefs::get_int(engine(), saved::total_coins);
        const int unlocked = prefs::get_int(engine(), saved::levels_unlocked);
        prefs::set_int(engine(), saved::Playing_first_time, 0);
        // With 5 levels unlocked, winning level 3 pays the replay coins and unlocks nothing;
        // winning level 5 pays the first-completion reward and raises the count to 6.
        if (level_no < unlocked) {
            level_coins = reward::kReplayCoins;
        } else {
            peers::report_level_complete(level_success_panel.get(), level_no);
            level_coins = reward::newest_level_coins(level_no, engine().random());
            prefs::set_int(engine(), saved::levels_unlocked, unlocked + 1);
        }
        total_coins = coins::add(total_coins, level_coins);
        prefs::set_int(engine(), saved::total_coins, total_coins);
        finish = replay::record_won_race(engine());
    });
    // Left until the transaction is over, and done only for a new best time; an empty finish saves
    // no ghost.
    if (finish && finish->new_best) replay::save_race_as_ghost(engine());

    set_active(pause_panel, false);
    engine().time().time_scale = 1;
    set_active(level_success_panel, true);
    if (Object* panel = level_success_panel.get())
        if (auto* times = panel->get_component_in_children<ResultTimes>(true)) times->show(finish);
    // Shows the coins of this race, not the total, despite the label's name.
    if (Text* t = game_end_total_coins.get()) t->text = std::to_string(level_coins);
    // update() stopped refreshing the clock when timer_Stopped was set, so both time labels get
    // their final text here.
    update_time();
    if (engine().run_wide<GameManager>().level_no != 1) oprn_rate_check();
}

void InGameGUI::destroyallcars() {
    destroy_tagged(engine(), "car");
    destroy_tagged(engine(), "AI_Car");
}

// ---- the revive -----------------------------------------------------------------------------

void InGameGUI::get_Paid_Life() {
    // Only objects tagged "car" go; those tagged "AI_Car" stay in the race while the offer is
    // open.
    destroy_tagged(engine(), "car");
    set_active(AirTime_Panel, false);
    set_active(get_A_Life, true);
    engine().run_wide<InGameGUI>().is_Waiting = true;
    // Arms the offer. Left true from an earlier one, it would make Give_The_Life() return at once
    // and the timer's end pass unnoticed.
    once_new_Life = false;
}

void InGameGUI::revive_timer_step() {
    auto& run = engine().run_wide<InGameGUI>();
    Image* timer = life_Content.get();
    if (!timer) return;
    // Drains the fill by the frame's share of the waiting time: at 5 seconds, a frame of 0.02
    // takes 0.004, so a full timer lasts about 5 seconds of frame time.
    if (run.is_Waiting)
        timer->fill_amount =
            timer->fill_amount - engine().time().delta_time / waitTime_For_Paid_Life;
    // The flag lets the expiry run once, although later frames can still find the fill at zero.
    if (timer->fill_amount == 0.0f && !once_new_Life) {
        once_new_Life = true;
        run.is_Waiting = false;
        set_active(get_A_Life, false);
        if (auto* gm = object().get_component<GameManager>()) {
            // An offer that runs out counts as a loss, so the status is already false when
            // call_game_end() runs.
            gm->is_game_status = false;
            gm->call_game_end();
        }
    }
}

void InGameGUI::Give_The_Life(int watched) {
    auto& run = engine().run_wide<InGameGUI>();
    // A video that ends after the timer ran out, or after the result, revives nobody.
    if (once_new_Life || is_game_ended) return;
    // Held until the method returns, so the balance check and the deduction belong to one
    // transaction.
    const prefs::Transaction revive(engine());
    // Zero means paying with coins; any other value revives without a charge. A balance of 500 is
    // just enough and leaves 0, while 499 opens the notice and keeps the offer, whose timer
    // CoinsNotice starts again on closing.
    if (watched == 0) {
        const int coins = prefs::get_int(engine(), saved::total_coins);
        if (coins < reward::kReviveCost) {
            set_active(Nec_Panel, true);
            run.is_Waiting = false;  // the timer waits behind the notice
            return;
        }
        prefs::set_int(engine(), saved::total_coins, coins - reward::kReviveCost);
    }
    set_active(get_A_Life, false);
    run.is_Waiting = false;
    // Refilled here because get_Paid_Life() does not do it; the next offer would otherwise start
    // with a partly drained timer.
    if (Image* timer = life_Content.get()) timer->fill_amount = 1;
    send_revive(engine());
}

// The video holds the game from the end of the frame it began in, and in a window a frame can
// be a fiftieth of the offer: held here from the press on, the offer cannot run out under it.
void InGameGUI::revive_video_playing(bool playing) {
    if (once_new_Life || is_game_ended) return;
    const Object* offer = get_A_Life.get();
    // When the video stops, the timer runs on only if the offer is still visible. After a revive
    // has hidden it, the timer stays stopped.
    engine().run_wide<InGameGUI>().is_Waiting = !playing && offer && offer->active_in_hierarchy();
}

// ---- doubling, rating and sharing -----------------------------------------------------------

void InGameGUI::reward_video_add_coins() {
    const int coins = prefs::get_int(engine(), saved::total_coins);
    // The field itself is doubled, so 25 becomes 50 and both labels below show the same new
    // figure.
    level_coins = coins::times(level_coins, 2);
    prefs::set_int(engine(), saved::total_coins, coins::add(coins, level_coins));
    set_active(doubled_panel, true);
    for (const auto& label : {double_coins_text, game_end_total_coins})
        if (Text* t = label.get()) t->text = std::to_string(level_coins);
}

void InGameGUI::ok_pressed_doubled() {
    set_active(doubled_panel, false);
}

void InGameGUI::oprn_rate_check() {
    // -1 puts the question, and yes_or_no() then stores 0 or 1, so it is not asked again. After 1
    // the rate panel may follow; after 0 nothing opens.
    switch (prefs::get_int(engine(), saved::yes_no_rate_us)) {
        case -1:
            set_active(rate_us_check, true);
            break;
        case 1:
            check_is_heyzap_avail();
            break;
        default:
            break;
    }
}

void InGameGUI::check_is_heyzap_avail() {
    // The rate panel needs an even level and a rate button not yet pressed: level 4 can show it,
    // level 5 cannot. Otherwise the rate and share panels are both closed.
    if (prefs::get_int(engine(), saved::rate_us_pressed) == 0 &&
        engine().run_wide<GameManager>().level_no % 2 == 0) {
        set_active(rate_us_panel, true);
    } else {
        set_active(rate_us_panel, false);
        set_active(share_us_panel, false);
    }
}

void InGameGUI::success_effect_completed() {
    check_is_heyzap_avail();
}

void InGameGUI::yes_or_no(int answer) {
    // Any other answer changes nothing and leaves the question open.
    if (answer != 0 && answer != 1) return;
    set_active(rate_us_check, false);
    prefs::set_int(engine(), saved::yes_no_rate_us, answer);
    if (answer == 1)
        check_is_heyzap_avail();
    else
        peers::rate_prompt(engine());
}

void InGameGUI::rate_us_pressed() {
    click_sound();
    // Saved so that check_is_heyzap_avail() does not offer the rate panel again.
    prefs::set_int(engine(), saved::rate_us_pressed, 1);
    peers::open_link(engine(), peers::Link::rate);
    set_active(rate_us_panel, false);
}

void InGameGUI::share_game() {
    // Keeps the share flag and the coins in one transaction.
    const prefs::Transaction reward(engine());
    prefs::set_int(engine(), saved::share_us_propmt, 1);
    peers::share_game(engine());
    // The saved total is read afresh, since reward_video_add_coins() raises it without updating
    // the total_coins field: a saved 200 becomes 300.
    prefs::set_int(engine(), saved::total_coins,
                   coins::add(prefs::get_int(engine(), saved::total_coins), reward::kShareCoins));
    total_coins = coins::add(total_coins, reward::kShareCoins);
    set_active(share_us_panel, false);
    set_active(share_added_coins, true);
}

// Shares without paying coins or setting the share flag, unlike share_game().
void InGameGUI::simple_share() {
    peers::share_game(engine());
}

void InGameGUI::share_close_btn() {
    set_active(share_us_panel, false);
}

void InGameGUI::ok_pressed_share_added_coins() {
    set_active(share_us_panel, false);
    set_active(share_added_coins, false);
}

}  // namespace zd
