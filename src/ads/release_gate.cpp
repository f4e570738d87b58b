/*
 * Decides whether the release date has been reached and keeps the answer in a run-wide flag.
 * Creation completes the expected date and runs the check, which either accepts an opening saved
 * earlier or takes today's date and compares. The run-wide flag exists once per gate type, while
 * the saved one is shared by both, so an opening by one gate also opens the other at its next
 * check.
 */
#include "ads/release_gate.h"

#include "ads/ads_platform.h"
#include "ads/country_lookup.h"
#include "common/calls.h"
#include "common/prefs.h"
#include "platform/services/app_services.h"
#include "platform/services/utc_date.h"

namespace zd {
namespace {

constexpr UtcDate kDefaultRelease{2016, 5, 28};

// The boot's run-wide flag: a development build lets the gate ignore the country.
bool boot_ignores_country(const Engine& engine) {
    // Looked up by name, so the value may have another type; anything but a boolean true counts as
    // no.
    const Value v = run_wide_value(engine, "preloadingscene", "ignore_country");
    return v.is_boolean() && v.get<bool>();
}

UtcDate today(const Engine& engine) {
    const auto* app = engine.service<AppServices>();
    if (!app) return utc_today();
    // A date text that cannot be parsed falls back to utc_today(), as does a missing service.
    return parse_utc_date(app->utc_date()).value_or(utc_today());
}

}  // namespace

template <class Self>
void ReleaseGate<Self>::describe_gate(Describe<Self>& d) {
    // The fields live in this base, so their member type is spelled out.
    d.template field<int>("date", &Self::date)
        .template field<int>("month", &Self::month)
        .template field<int>("year", &Self::year)
        .template field<int>("expected_date", &Self::expected_date)
        .template field<int>("expected_month", &Self::expected_month)
        .template field<int>("expected_year", &Self::expected_year)
        .run_wide_field("dev_release", &RunWide::dev_release)
        .op("Check_For_Release", static_cast<void (Self::*)()>(&Self::Check_For_Release))
        .op("compare_to_release", static_cast<void (Self::*)()>(&Self::compare_to_release));
}

template <class Self>
void ReleaseGate<Self>::awake() {
    const UtcDate release =
        parse_utc_date(ads::setting(engine(), "release_date")).value_or(kDefaultRelease);
    // Zero means unset, and each part is filled by itself: a scene that sets only the year 2017
    // gets 28 May 2017 when the default release applies.
    if (expected_date == 0) expected_date = release.day;
    if (expected_month == 0) expected_month = release.month;
    if (expected_year == 0) expected_year = release.year;
    Check_For_Release();
}

template <class Self>
void ReleaseGate<Self>::Check_For_Release() {
    if (!prefs::has_key(engine(), saved::dev_rel)) prefs::set_int(engine(), saved::dev_rel, 0);
    // A saved opening skips both the date and the country, so setting the clock back later does
    // not close the gate.
    if (prefs::get_int(engine(), saved::dev_rel) != 0) {
        run_wide<Self>(engine()).dev_release = true;
        return;
    }
    const UtcDate now = today(engine());
    date = now.day;
    month = now.month;
    year = now.year;
    compare_to_release();
}

template <class Self>
void ReleaseGate<Self>::compare_to_release() {
    // Compares year, then month, then day, and the release day itself is already open. For 28 May
    // 2016, 27 May is before; 1 June is not, because the larger month settles it although day 1 is
    // less than 28.
    const bool before = year < expected_year || (year == expected_year && month < expected_month) ||
                        (year == expected_year && month == expected_month && date < expected_date);
    if (before) {
        run_wide<Self>(engine()).dev_release = false;
        return;
    }
    // Returns without saving anything, so a later check can still open the gate if the stored
    // country changes.
    if (prefs::get_string(engine(), saved::which_country) == ads::kExcludedCountry &&
        !boot_ignores_country(engine()))
        return;
    // Open for this run even if the store cannot keep it.
    run_wide<Self>(engine()).dev_release = true;
    prefs::set_int(engine(), saved::dev_rel, 1);
}

// The template bodies are in this source file, so a gate for another type needs its own
// instantiation here to link.
template class ReleaseGate<read_date>;
template class ReleaseGate<read_date_starter>;

}  // namespace zd
