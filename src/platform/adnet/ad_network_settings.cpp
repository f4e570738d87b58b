/*
 * Fills the network's options from the settings and the promo folder; the load, video and skip
 * times keep their defaults.
 */
#include "platform/adnet/ad_network_settings.h"

#include "platform/base/paths.h"
#include "platform/services/settings.h"

namespace zd {

AdNetworkOptions ad_network_options(const Settings& settings, bool scripted) {
    AdNetworkOptions options;
    options.scripted = scripted;
    for (const char* name : kAdPlacementSettings) {
        std::string placement = settings.get_string(name);
        // A placement setting left empty is not loaded in a windowed run.
        if (!placement.empty()) options.placements.push_back(std::move(placement));
    }
    options.creatives = read_ad_creatives(assets_dir() / "promo", "promo/");
    return options;
}

}  // namespace zd
