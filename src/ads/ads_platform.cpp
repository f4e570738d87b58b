/*
 * Wraps the engine's optional services so that callers need no null checks: a missing service
 * yields false, an empty string or the desktop platform. The store and privacy links are built
 * from settings and go through open_address, which turns down an empty address.
 */
#include "ads/ads_platform.h"

#include "platform/base/log.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

namespace zd::ads {

bool reachable(const Engine& engine) {
    const auto* app = engine.service<AppServices>();
    return app && app->reachable();
}

bool dev_build(const Engine& engine) {
    const auto* app = engine.service<AppServices>();
    return app && app->dev_build();
}

PlatformKind platform(const Engine& engine) {
    const auto* app = engine.service<AppServices>();
    return app ? app->platform() : PlatformKind::desktop;
}

std::string setting(const Engine& engine, std::string_view name) {
    const auto* settings = engine.service<Settings>();
    return settings ? settings->get_string(name) : std::string();
}

std::string own_package_id(const Engine& engine) {
    return setting(engine, "package_id");
}

bool open_address(const Engine& engine, std::string_view url) {
    auto* app = engine.service<AppServices>();
    return app && !url.empty() && app->open_url(url);
}

bool open_android_store(const Engine& engine, std::string_view package) {
    // The prefix and the package are joined with nothing between them, so the setting has to
    // include everything up to the package name.
    return open_address(engine, setting(engine, "android_store_prefix") + std::string(package));
}

bool open_sponsored_privacy(const Engine& engine) {
    return open_address(engine, setting(engine, "sponsored_privacy_address"));
}

Object* ads_object(const Engine& engine) {
    return engine.find_with_tag("ads_obj");
}

void dev_log(const Engine& engine, std::string_view line) {
    // Uses the error level, but only when dev_build() is true, so without application services
    // nothing is written.
    if (dev_build(engine)) log_error(line);
}

}  // namespace zd::ads
