#pragma once
// What the ads components ask of the platform: reachability, the deployment settings, opening
// store and web addresses, and the application's own package identifier.

#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace zd {

enum class PlatformKind;

namespace ads {

// False without application services: no platform, no ads.
bool reachable(const Engine& engine);
bool dev_build(const Engine& engine);
PlatformKind platform(const Engine& engine);

// A deployment setting's text, or "" without settings.
std::string setting(const Engine& engine, std::string_view name);
// The application's own package identifier (the "package_id" setting).
std::string own_package_id(const Engine& engine);

// Opens an address in the browser or store. Only http, https and store addresses are ever
// opened (the services refuse anything else); false when nothing was opened.
bool open_address(const Engine& engine, std::string_view url);
// The Android store page of a package ("android_store_prefix" + package).
bool open_android_store(const Engine& engine, std::string_view package);
// The advertising provider's privacy page, behind the house ads' privacy buttons.
bool open_sponsored_privacy(const Engine& engine);

// The ads object (tagged "ads_obj") and its components, or null.
Object* ads_object(const Engine& engine);
template <class T>
T* on_ads_object(const Engine& engine) {
    Object* o = ads_object(engine);
    return o ? o->get_component<T>() : nullptr;
}

// Writes a diagnostic line in development builds only.
void dev_log(const Engine& engine, std::string_view line);

}  // namespace ads
}  // namespace zd
