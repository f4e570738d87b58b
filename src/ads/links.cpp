#include "ads/links.h"

#include "ads/ads_platform.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

namespace zd {

void links::describe(Describe<links>& d) {
    d.ZD_FIELD(plate_form)
        .ZD_FIELD(android_app_link)
        .ZD_FIELD(android_more_games)
        .ZD_FIELD(ios_rate_app)
        .ZD_FIELD(ios_more_app)
        .ZD_FIELD(amazon_app_link)
        .ZD_FIELD(amazon_more_games)
        .ZD_STATIC_FIELD(rate_us_link)
        .ZD_STATIC_FIELD(more_games_link)
        .ZD_STATIC_FIELD(more_games_link1)
        .ZD_STATIC_FIELD(privacy_link);
}

void links::awake() {
    take_deployment_values();
    // The run's first values of the two addresses nothing else sets at creation.
    if (more_games_link1.empty())
        more_games_link1 = ads::setting(engine(), "android_more_games_address");
    if (privacy_link.empty()) privacy_link = ads::setting(engine(), "privacy_address");
    set_addresses(true);
}

void links::take_deployment_values() {
    const auto* settings = engine().service<Settings>();
    if (!settings) return;
    const std::pair<std::string*, const char*> values[] = {
        {&android_app_link, "android_app_address"},
        {&android_more_games, "android_more_games_address"},
        {&ios_rate_app, "ios_app_id"},
        {&ios_more_app, "ios_publisher_id"},
        {&amazon_app_link, "amazon_app_address"},
        {&amazon_more_games, "amazon_more_games_address"}};
    for (const auto& [field, name] : values)
        if (field->empty()) *field = settings->get_string(name);
    const std::string store = settings->get_string("build_store");
    if (!store.empty()) plate_form = store == "amazon" ? game_for::amazon : game_for::android;
}

void links::set_addresses(bool creation) {
    if (plate_form == game_for::android) {
        rate_us_link = android_app_link;
        more_games_link = android_more_games;
        if (creation) more_games_link1 = android_more_games;
    } else {
        rate_us_link = amazon_app_link;
        more_games_link = amazon_more_games;
    }
    if (ads::platform(engine()) == PlatformKind::iphone) {
        const std::string prefix = ads::setting(engine(), "ios_store_prefix");
        rate_us_link = prefix + ios_rate_app;
        more_games_link = more_games_link1 = prefix + ios_more_app;
    }
}

}  // namespace zd
