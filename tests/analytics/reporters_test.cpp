/*
 * Runs the analytics reporter components one at a time in a small engine and checks which events
 * they record and which preferences they change. The fixture hands the engine an in-memory
 * preferences store, an analytics service with a fresh data folder and the app services. A test
 * sets the level number and the stored counters, runs a reporter and reads back the recorded names
 * and parameters. The counters and records carry over between the runs of one test, so the order
 * of the calls matters.
 */
#include <gtest/gtest.h>

#include "analytics/reporters.h"
#include "app/all_types.h"
#include "common/ports/promo_account.h"
#include "common/prefs.h"
#include "platform/analytics_service/analytics_service.h"
#include "platform/services/app_services.h"
#include "platform/services/prefs_store.h"
#include "race/game_manager.h"
#include "support/driver_process.h"

namespace zd {
namespace {

// Stands in for the ads object's cross-promotion downloader: only its account code matters here.
class PromoStandIn : public Behaviour, public PromoAccount {
    ZD_COMPONENT(PromoStandIn, Behaviour)
public:
    static void describe(Describe<PromoStandIn>&) {}
    // The level events carry this code as their prefix, as in zd07_Level_Start.
    std::string account_code() const override { return "zd07"; }
    void check_more_inst_images() override {}
};

class ReportersTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_types();
        TypeRegistry::instance().add<PromoStandIn>();
        store = PrefsStore::in_memory();
        engine.set_service<PrefsStore>(store.get());
        dir = test::fresh_temp_dir("zd_reporters");
        AnalyticsOptions options;
        options.data_dir = dir;
        analytics = std::make_unique<AnalyticsService>(options);
        engine.set_service<AnalyticsService>(analytics.get());
        engine.set_service<AppServices>(&app);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Tests of the level events call this first; without the tagged object those reporters send
    // nothing.
    void with_ads() {
        Object* ads = engine.create_object("ads");
        ads->set_tag("ads_obj");
        ads->add_component<PromoStandIn>();
    }
    template <class T>
    void run_reporter() {
        // A new object is made for each run, so what carries over lies in the preferences, the
        // game manager and the records, not in the component's own fields.
        Object* o = engine.create_object("reporter");
        o->add_component<T>();
        engine.frame(1.0f / 60);
        engine.destroy(o);
        engine.frame(1.0f / 60);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& r : analytics->records()) out.push_back(r.name);
        return out;
    }
    std::unique_ptr<PrefsStore> store;
    std::filesystem::path dir;
    std::unique_ptr<AnalyticsService> analytics;
    AppServices app;
    // Declared last so that it is destroyed first, while the services it holds raw pointers to
    // still exist.
    Engine engine;
};

TEST_F(ReportersTest, LevelStartIsReportedOncePerLevelInSequence) {
    with_ads();
    // The counter holds the next level to report: level 1 matches 1 and raises it to 2, the
    // restart of level 1 and level 3 both miss 2, then level 2 matches and leaves 3.
    prefs::set_int(engine, "level_start_count", 1);
    run_reporter<level_Start_analytics>();  // level 0 counts as level 1 and is written back
    EXPECT_EQ(engine.run_wide<GameManager>().level_no, 1);
    run_reporter<level_Start_analytics>();  // a restart sends nothing
    engine.run_wide<GameManager>().level_no = 3;
    run_reporter<level_Start_analytics>();  // out of turn: nothing yet
    engine.run_wide<GameManager>().level_no = 2;
    run_reporter<level_Start_analytics>();
    ASSERT_EQ(names(), (std::vector<std::string>{"zd07_Level_Start", "zd07_Level_Start"}));
    EXPECT_EQ(std::get<int>(analytics->records()[1].params.at("level_number")), 2);
    EXPECT_EQ(prefs::get_int(engine, "level_start_count"), 3);
}

TEST_F(ReportersTest, FailuresOfTheFirstFiveLevelsAreCounted) {
    with_ads();
    // Starting at 1 shows that the event carries the count before the failure is added: 1 is sent,
    // 2 is stored.
    for (int l = 1; l <= 5; ++l)
        prefs::set_int(engine, "level_no_" + std::to_string(l) + "_fail_count", 1);
    engine.run_wide<GameManager>().level_no = 3;
    run_reporter<Level_Fail_Analytics>();
    engine.run_wide<GameManager>().level_no = 6;
    run_reporter<Level_Fail_Analytics>();
    ASSERT_EQ(names(), std::vector<std::string>{"zd07_Level_no_3"});
    EXPECT_EQ(std::get<int>(analytics->records()[0].params.at("_Fail_count_is")), 1);
    EXPECT_EQ(prefs::get_int(engine, "level_no_3_fail_count"), 2);
    EXPECT_FALSE(prefs::has_key(engine, "level_no_6_fail_count"));
}

TEST_F(ReportersTest, CompletionOnlyForTheNewestLevel) {
    with_ads();
    prefs::set_int(engine, "levels_unlocked", 4);
    engine.run_wide<GameManager>().level_no = 4;
    run_reporter<level_complete_analytics>();
    prefs::set_int(engine, "levels_unlocked", 5);
    run_reporter<level_complete_analytics>();  // a replay of level 4 now
    EXPECT_EQ(names(), std::vector<std::string>{"zd07_Level_Complete"});
}

TEST_F(ReportersTest, ResolutionAndStoreEvents) {
    app.set_screen(1920, 1080);
    run_reporter<screen_resolution_analytics>();
    run_reporter<store_open_analytics>();
    // Names are compared exactly, so the space at the end of the first one counts. Neither event
    // needs the ads object or carries its code.
    ASSERT_EQ(names(), (std::vector<std::string>{"ScreenResolution ", "store_opened"}));
    EXPECT_EQ(std::get<std::string>(analytics->records()[0].params.at("Width*Height")), "1920x1080");
}

TEST_F(ReportersTest, NothingWithoutTheAdsObject) {
    // With the ads object present these values would report level 1, so the silence comes from its
    // absence alone, and the counter must stay at 1.
    prefs::set_int(engine, "level_start_count", 1);
    engine.run_wide<GameManager>().level_no = 1;
    run_reporter<level_Start_analytics>();
    run_reporter<Level_Fail_Analytics>();
    run_reporter<level_complete_analytics>();
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(prefs::get_int(engine, "level_start_count"), 1);
}

}  // namespace
}  // namespace zd
