/*
 * Builds a file address from an account row in the settings, requests it in a named sequence and
 * writes a usable answer to the run-wide more_games_link1, which other code can open as the
 * more-games page. Both components go through the same helpers and write that one field, so the
 * answer that arrives last stands. The global component works out its prefix anew at each
 * download, the local one only in start().
 */
#include "ads/remote_more_games.h"

#include <optional>

#include "ads/ads_platform.h"
#include "ads/links.h"
#include "ads/promo_fetch.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

namespace zd {
namespace {

// Starting the sequence under a name lets a later request stop one that is still waiting.
constexpr const char* kRequestSequence = "WaitForRequest";

// base + code + "/" + code + "_" for an account of the table; nullopt outside it.
std::optional<std::string> account_prefix(const Engine& engine, const char* table_name,
                                          const char* base_name, int account) {
    const auto* settings = engine.service<Settings>();
    if (!settings) return std::nullopt;
    const Value& table = settings->get(table_name);
    // The highest row that passes is size minus one: with 21 rows, account 20 is accepted and 21
    // gives nullopt.
    if (!table.is_array() || account < 0 || static_cast<std::size_t>(account) >= table.size())
        return std::nullopt;
    const Value& code = table[static_cast<std::size_t>(account)];
    if (!code.is_string()) return std::nullopt;
    const std::string c = code.get<std::string>();
    // The code appears twice, as folder and as start of the file name: base "b/" and code "x7"
    // give "b/x7/x7_".
    return settings->get_string(base_name) + c + "/" + c + "_";
}

// One of the account's three files.
std::string random_file(Engine& engine, const std::string& prefix) {
    // Both ends are included, so a prefix "b/x7/x7_" becomes "b/x7/x7_1.html", "_2.html" or
    // "_3.html".
    return prefix + std::to_string(engine.random().int_inclusive(1, 3)) + ".html";
}

// The address the answer holds; an empty or broken answer is an error and changes nothing.
bool take_address(const Engine& engine, const net::Request* request) {
    const auto text = promo::text_answer(request);
    if (!text || text->empty()) return false;
    engine.run_wide<links>().more_games_link1 = *text;
    return true;
}

bool android(const Engine& engine) {
    return ads::platform(engine) == PlatformKind::android;
}

}  // namespace

// ---- global server ---------------------------------------------------------------------------

void remote_more_games_global::describe(Describe<remote_more_games_global>& d) {
    d.ZD_FIELD(account_name_is)
        .ZD_FIELD(account_string)
        .ZD_FIELD(serverUrl);
}

void remote_more_games_global::start() {
    // The handler captures this, so the token is kept for on_destroy(); without that call a later
    // scene load would reach a destroyed component.
    subscription = engine().scene_loaded.subscribe([this](Scene&) { download(); });
    download();
}

void remote_more_games_global::on_destroy() {
    engine().scene_loaded.unsubscribe(subscription);
}

void remote_more_games_global::download() {
    // An account outside the table leaves account_string as it was, so a prefix from the scene
    // data still serves.
    if (auto prefix = account_prefix(engine(), "more_games_accounts_global",
                                     "more_games_base_global", account_name_is))
        account_string = *prefix;
    if (!android(engine())) return;
    serverUrl = random_file(engine(), account_string);
    // A scene load can come while the previous request is waiting; stopping that one first keeps
    // its late answer from replacing the newer one.
    stop_sequence(kRequestSequence);
    start_sequence(WaitForRequest(), kRequestSequence);
}

Sequence remote_more_games_global::WaitForRequest() {
    auto request = promo::get_text(engine(), serverUrl);
    // The local request keeps the download alive while the sequence is suspended here.
    co_await wait_for(request);
    take_address(engine(), request.get());
}

// ---- local server ----------------------------------------------------------------------------

void remote_more_games::describe(Describe<remote_more_games>& d) {
    d.ZD_FIELD(account_name_is)
        .ZD_FIELD(account_string)
        .ZD_FIELD(serverUrl)
        .ZD_FIELD(can_fetch_url)
        .ZD_FIELD(once_in_life);
}

void remote_more_games::start() {
    if (auto prefix = account_prefix(engine(), "more_games_accounts_local", "more_games_base_local",
                                     account_name_is))
        account_string = *prefix;
    subscription = engine().scene_loaded.subscribe([this](Scene&) {
        if (can_fetch_url) fetch();  // stays set until the component is created anew
    });
    fetch();
}

void remote_more_games::on_destroy() {
    engine().scene_loaded.unsubscribe(subscription);
}

void remote_more_games::fetch() {
    if (!android(engine())) return;
    serverUrl = random_file(engine(), account_string);
    // The first call has no earlier sequence to stop; each later one does the stop before starting
    // again.
    if (once_in_life)
        once_in_life = false;
    else
        stop_sequence(kRequestSequence);
    start_sequence(WaitForRequest(), kRequestSequence);
}

Sequence remote_more_games::WaitForRequest() {
    auto request = promo::get_text(engine(), serverUrl);
    co_await wait_for(request);
    // An empty answer counts as a failure too, and the flag is what lets the scene-load handler
    // fetch again.
    if (!take_address(engine(), request.get())) can_fetch_url = true;
}

}  // namespace zd
