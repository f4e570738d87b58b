/*
 * Starts the lookup on awake and, while enabled, checks the stored country after scene loads to
 * decide whether to repeat it.
 */
#include "ads/geo_data.h"

#include "ads/country_lookup.h"
#include "common/prefs.h"

namespace zd {

void GeoData::awake() {
    start_sequence(ads::look_up_country(engine()));
}

void GeoData::on_enable() {
    subscription = engine().scene_loaded.subscribe([this](Scene&) { scene_loaded(); });
}

void GeoData::on_disable() {
    engine().scene_loaded.unsubscribe(subscription);
}

void GeoData::scene_loaded() {
    // A player really in that country has the same stored value, so the lookup repeats for them
    // too.
    if (prefs::get_string(engine(), saved::which_country) == ads::kExcludedCountry)
        start_sequence(ads::look_up_country(engine()));
}

}  // namespace zd
