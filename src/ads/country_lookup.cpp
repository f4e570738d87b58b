/*
 * Requests text from the configured geo-IP address and saves the country read from it.
 */
#include "ads/country_lookup.h"

#include "ads/ads_platform.h"
#include "ads/promo_fetch.h"
#include "ads/promo_text.h"
#include "common/prefs.h"

namespace zd::ads {

Sequence look_up_country(const Engine& engine) {
    auto request = promo::get_text(engine, setting(engine, "geoip_address"));
    co_await wait_for(request);
    if (!request || !request->ok()) {
        prefs::set_string(engine, saved::which_country, kExcludedCountry);
        co_return;
    }
    const auto answer = promo::text_answer(request.get());
    const std::string country = answer ? promo::country_of(*answer) : std::string();
    // An answer with no readable country leaves the stored value as it was; the excluded country
    // is written only when the request itself fails.
    if (!country.empty()) prefs::set_string(engine, saved::which_country, country);
}

}  // namespace zd::ads
