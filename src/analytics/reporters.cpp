/*
 * Turns moments of a race or a screen into analytics events. The level reporters put the account
 * code, read from the promo account on the object tagged ads_obj, in front of the event name, and
 * send nothing without it. The start and fail reporters also move a saved counter on after a send,
 * so what they report next depends on earlier runs. The screen and store reporters use the
 * service's standard events and need no account code.
 */
#include "analytics/reporters.h"

#include <string>

#include "common/ports/port.h"
#include "common/ports/promo_account.h"
#include "common/prefs.h"
#include "platform/analytics_service/analytics_service.h"
#include "platform/services/app_services.h"
#include "race/game_manager.h"

namespace zd {
namespace {

// The cross-promotion downloader of the ads object: it holds the build's account code.
PromoAccount* downloader(const Engine& e) {
    return port_of<PromoAccount>(e.find_with_tag("ads_obj"));
}

// The account code, or nothing when there is no ads object or no downloader on it.
std::optional<std::string> account_code(const PromoAccount* d) {
    if (!d) return std::nullopt;
    return d->account_code();
}

// Without an analytics service the event is dropped silently, and callers that keep a counter
// still move it on.
void send(const Engine& e, const std::string& name, AnalyticsParams params) {
    if (auto* service = e.service<AnalyticsService>()) service->custom_event(name, std::move(params));
}

}  // namespace

void level_Start_analytics::start() {
    auto& run = engine().run_wide<GameManager>();
    auto code = account_code(downloader(engine()));
    int L = run.level_no;
    const int c = prefs::get_int(engine(), saved::level_start_count);
    // The raised number is written back to the run-wide GameManager, so 0 becomes 1 for later
    // readers too, even when nothing is sent below.
    if (L <= 0) run.level_no = L = L + 1;
    // The saved count is the next level to report: at 3, only a start of level 3 sends, and the
    // count becomes 4, so a replay of level 3 stays quiet.
    if (!code || c != L) return;
    send(engine(), *code + "_Level_Start", {{"level_number", c}});
    prefs::set_int(engine(), saved::level_start_count, c + 1);
}

void level_complete_analytics::describe(Describe<level_complete_analytics>& d) {
    d.ZD_OP(push_level_complete_data);
}

void level_complete_analytics::start() {
    auto& run = engine().run_wide<GameManager>();
    downloader_ = PortRef<PromoAccount>(downloader(engine()));
    // With levels_unlocked at 5, level 5 is reported here and level 4 is not.
    if (downloader_ && run.level_no >= prefs::get_int(engine(), saved::levels_unlocked))
        push_level_complete_data(run.level_no);
}

void level_complete_analytics::push_level_complete_data(int level_no) {
    // Looks again when the reference is empty, as it is when a caller gets here before start() has
    // run.
    if (!downloader_) downloader_ = PortRef<PromoAccount>(downloader(engine()));
    auto code = account_code(downloader_.get());
    if (!code) return;
    send(engine(), *code + "_Level_Complete", {{"level_number", level_no}});
}

void Level_Fail_Analytics::start() {
    const int L = engine().run_wide<GameManager>().level_no;
    if (L > 5) return;
    auto code = account_code(downloader(engine()));
    if (!code) return;
    const std::string key = saved::level_fail_count(L);
    const int n = prefs::get_int(engine(), key);
    // The event carries the count as it stood before this failure; the increase is saved
    // afterwards, under a key of the level's own.
    send(engine(), *code + "_Level_no_" + std::to_string(L), {{"_Fail_count_is", n}});
    prefs::set_int(engine(), key, n + 1);
}

void screen_resolution_analytics::start() {
    auto* service = engine().service<AnalyticsService>();
    auto* app = engine().service<AppServices>();
    if (!service || !app) return;
    service->standard_events().custom_event(
        "ScreenResolution ",
        {{"Width*Height", std::to_string(app->screen_width()) + "x" + std::to_string(app->screen_height())}});
}

void store_open_analytics::on_enable() {
    if (auto* service = engine().service<AnalyticsService>())
        service->standard_events().store_opened(StoreType::soft_currency);
}

}  // namespace zd
