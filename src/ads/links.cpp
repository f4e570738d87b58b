/*
 * Completes the component's address fields from the deployment settings, then copies the ones for
 * the chosen store into the run-wide values. Creation does both steps; the start repeats only the
 * copy and leaves the second more-games address alone on Android. On an iPhone the iOS addresses
 * replace whatever the store choice put there.
 */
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
        .ZD_RUN_WIDE(rate_us_link)
        .ZD_RUN_WIDE(more_games_link)
        .ZD_RUN_WIDE(more_games_link1)
        .ZD_RUN_WIDE(privacy_link);
}

void links::awake() {
    auto& run = engine().run_wide<links>();
    // Has to run before set_addresses(), which copies these fields and branches on plate_form.
    take_deployment_values();
    // The run's first values of the two addresses nothing else sets at creation.
    if (run.more_games_link1.empty())
        run.more_games_link1 = ads::setting(engine(), "android_more_games_address");
    if (run.privacy_link.empty()) run.privacy_link = ads::setting(engine(), "privacy_address");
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
    // Scene data wins: a setting is read only into a field that is still empty.
    for (const auto& [field, name] : values)
        if (field->empty()) *field = settings->get_string(name);
    const std::string store = settings->get_string("build_store");
    // Any non-empty value other than "amazon" selects android; an empty one keeps the scene's
    // choice.
    if (!store.empty()) plate_form = store == "amazon" ? game_for::amazon : game_for::android;
}

void links::set_addresses(bool creation) {
    auto& run = engine().run_wide<links>();
    if (plate_form == game_for::android) {
        run.rate_us_link = android_app_link;
        run.more_games_link = android_more_games;
        // Skipped at the start, so a value stored in more_games_link1 between creation and start
        // survives.
        if (creation) run.more_games_link1 = android_more_games;
    } else {
        run.rate_us_link = amazon_app_link;
        run.more_games_link = amazon_more_games;
    }
    // Comes after the store branch so that its values win. With prefix "p/id" and ios_rate_app
    // "12", the rate address becomes "p/id12".
    if (ads::platform(engine()) == PlatformKind::iphone) {
        const std::string prefix = ads::setting(engine(), "ios_store_prefix");
        run.rate_us_link = prefix + ios_rate_app;
        run.more_games_link = run.more_games_link1 = prefix + ios_more_app;
    }
}

}  // namespace zd
