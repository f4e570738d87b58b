/*
 * Checks the date gate that holds back parts of the game until a release date, and the objects
 * that switch themselves off while it is closed. A test sets the clock and the saved values,
 * places a component that runs the check, and reads the result from two places: the run-wide flag
 * and the saved "dev_rel" value. The saved value carries an open gate into later runs, whereas the
 * run-wide flag is what the gated objects follow. Clock and saved state must be set before the
 * component is placed.
 */
#include "ads/release_gate.h"

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/can_enable.h"
#include "menus/preloadingscene.h"

namespace zd::test {
namespace {

class ReleaseGateTest : public AdsTest {
protected:
    // A new run on `today` with the saved state given; the boot's check is created.
    read_date& boot_check(const char* today, const char* country, int dev_rel = -1,
                          bool ignore_country = false) {
        new_run();
        engine->run_wide<preloadingscene>().ignore_country = ignore_country;
        app.set_utc_date(today);
        prefs::set_string(*engine, "which_country", country);
        // With -1 the key stays absent, which keeps a first run apart from one that has stored 0.
        if (dev_rel >= 0) prefs::set_int(*engine, "dev_rel", dev_rel);
        Object* o = detached("DateCheck");
        auto* check = o->add_component<read_date>();
        // Placing the object runs the check; the tests read its result without advancing a frame.
        place(o);
        return *check;
    }
};

TEST_F(ReleaseGateTest, OpensOnTheReleaseDateOutsideTheExcludedCountryAndStaysOpen) {
    // Several rows fail if year, month and day are compared one by one. 2016-04-30 has the larger
    // day but is too early, 2015-12-31 has the larger month and day, and 2017-01-01 has both
    // smaller yet is open.
    const struct {
        const char* today;
        const char* country;
        bool ignore_country;
        int dev_rel_before;  // -1: absent
        bool open;
        int dev_rel_after;
    } cases[] = {
        {"2016-05-27", "", false, -1, false, 0},  // the day before
        {"2016-04-30", "", false, -1, false, 0},
        {"2015-12-31", "Germany", false, -1, false, 0},
        {"2016-05-28", "", false, -1, true, 1},  // the release day counts
        {"2016-06-01", "Germany", false, -1, true, 1},
        {"2017-01-01", "", false, 0, true, 1},
        {"2020-01-01", "Pakistan", false, -1, false, 0},
        {"2020-01-01", "Pakistan", true, -1, true, 1},  // a development build's boot
        {"2010-01-01", "Pakistan", false, 1, true, 1},  // once open, clock and country no matter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " " + c.country);
        read_date& check = boot_check(c.today, c.country, c.dev_rel_before, c.ignore_country);
        EXPECT_EQ(engine->run_wide<read_date>().dev_release, c.open);
        EXPECT_EQ(prefs::get_int(*engine, "dev_rel"), c.dev_rel_after);
        // A closed check has to store its 0 as well; the value alone might not tell that from a
        // missing key.
        EXPECT_TRUE(prefs::has_key(*engine, "dev_rel"));
        if (c.dev_rel_before != 1) {  // today was read for the comparison
            // The first erase turns "2016-05-27" into "201605-27", the second into "20160527",
            // which equals 2016 * 10000 + 5 * 100 + 27.
            EXPECT_EQ(check.year * 10000 + check.month * 100 + check.date,
                      std::stoi(std::string(c.today).erase(4, 1).erase(6, 1)));
        }
    }
}

TEST_F(ReleaseGateTest, TheSceneDataReleaseDateAndTheBootsRerunDecide) {
    app.set_utc_date("2016-06-01");
    Object* o = detached("DateCheck");
    auto* later = o->add_component<read_date>();
    later->expected_year = 2030;  // set in the scene data
    place(o);
    EXPECT_FALSE(engine->run_wide<read_date>().dev_release);
    EXPECT_EQ(later->expected_month, 5);  // the rest from the deployment's release date
    later->expected_year = 2010;          // what a development build's boot does
    // A check that came out closed does not settle the matter: with the earlier year the same
    // component opens the gate when run again.
    later->Check_For_Release();
    EXPECT_TRUE(engine->run_wide<read_date>().dev_release);
}

TEST_F(ReleaseGateTest, TheStarterStoresTheGateButKeepsItsOwnFlag) {
    new_run();
    app.set_utc_date("2019-03-03");
    Object* o = detached("Starter");
    o->add_component<read_date_starter>();
    place(o);
    EXPECT_TRUE(engine->run_wide<read_date_starter>().dev_release);
    // The two components keep separate run-wide flags. Only the saved 1 is shared, and a later
    // read_date check opens on it whatever the clock says.
    EXPECT_FALSE(engine->run_wide<read_date>().dev_release);
    EXPECT_EQ(prefs::get_int(*engine, "dev_rel"), 1);
}

TEST_F(ReleaseGateTest, DateGatedObjectsSwitchThemselvesOffWhileTheGateIsClosed) {
    const struct {
        const char* name;
        bool without_date;
        bool language_button;
        bool released;
        bool stays_on;
    } cases[] = {
        {"gated, closed", false, false, false, false},
        {"gated, open", false, false, true, true},
        {"independent of the date", true, false, false, true},
        {"the language button", false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The gate is set before the object is placed, since the component decides as it becomes
        // active.
        engine->run_wide<read_date>().dev_release = c.released;
        Object* o = detached(c.name);
        auto* gate = o->add_component<can_enable>();
        gate->can_show_without_date = c.without_date;
        gate->is_language_changer_button = c.language_button;
        place(o);
        frame();
        EXPECT_EQ(o->active_self(), c.stays_on);
        engine->run_wide<read_date>().dev_release =
            false;  // closing later acts on the next activation only
        o->set_active(false);
        o->set_active(true);
        // The gate is closed by now, so the "gated, open" row, on until here, goes off. Only the
        // two rows with an exempting flag stay on.
        EXPECT_EQ(o->active_self(), c.without_date || c.language_button);
    }
}

}  // namespace
}  // namespace zd::test
