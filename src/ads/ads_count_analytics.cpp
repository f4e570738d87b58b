/*
 * Keeps a saved counter for each kind of ad and sends it as a custom event named after the account
 * code plus a suffix for the kind. A fixed table ties the kind a caller passes to its counter key
 * and suffix, so a new kind needs a row there. The account code is read from the ads object's
 * downloader at the moment of reporting.
 */
#include "ads/ads_count_analytics.h"

#include <array>

#include "ads/ads_platform.h"
#include "ads/get_data_from_server.h"
#include "common/prefs.h"
#include "platform/analytics_service/analytics_service.h"

namespace zd {
namespace {

struct AdKind {
    std::string_view kind, counter_key, event_suffix;
};

constexpr std::array<AdKind, 4> kKinds = {{
    {"admob", saved::Admob_ad_count, "_For_Admob"},
    {"vidora", saved::Vidora_ad_count, "_For_Vidora"},
    {"home", saved::Home_ad_count, "_For_Home"},
    {"reward", saved::Reward_ad_count, "_For_Reward"},
}};

const AdKind* find_kind(std::string_view kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

}  // namespace

void Ads_Count_Analytics::describe(Describe<Ads_Count_Analytics>& d) {
    d.ZD_FIELD(server_script)
        .ZD_OP(Push_Ad_Data);
}

void Ads_Count_Analytics::start() {
    find_server();
}

void Ads_Count_Analytics::find_server() {
    server_script = ref(ads::on_ads_object<Get_Data_From_Server>(engine()));
}

void Ads_Count_Analytics::Push_Ad_Data(std::string kind) {
    // The downloader is looked up again if start found none or the reference has gone. Without
    // one, the event name is just the suffix.
    if (!server_script) find_server();
    const AdKind* k = find_kind(kind);
    if (!k) return;
    const int n = prefs::get_int(engine(), k->counter_key);
    const Get_Data_From_Server* server = server_script.get();
    // The event carries the count from before this ad: a stored 4 is reported as 4 and saved as 5.
    // The counter moves on even when there is no analytics service.
    if (auto* analytics = engine().service<AnalyticsService>())
        analytics->custom_event(
            (server ? server->account_name_is : "") + std::string(k->event_suffix),
            {{"_Ad_count", n}});
    prefs::set_int(engine(), k->counter_key, n + 1);
}

}  // namespace zd
