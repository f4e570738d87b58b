/*
 * Builds the world the ads tests run in and moves it forward by hand. The services live as long as
 * the fixture, while the engine and the saved state are replaced by each new run, so analytics
 * records, settings and served answers carry over between runs of one test. Time passes only when
 * a test asks for frames: each one polls the web client and the ad network before the engine
 * steps, so components see the answers in the same frame.
 */
#include "ads/ads_fixture.h"

#include <unistd.h>

#include <cstdlib>

#include "ads/custom_interstitial.h"
#include "ads/links.h"
#include "ads/more_games.h"
#include "ads/release_gate.h"
#include "menus/preloadingscene.h"
#include "platform/base/log.h"

namespace zd::test {
namespace {

// A load error is recorded as a test failure and empty settings are returned, since a member
// initializer still needs a value.
Settings deployment_defaults() {
    auto loaded = Settings::load(Settings::defaults_file());
    if (auto* error = std::get_if<std::string>(&loaded)) ADD_FAILURE() << *error;
    return std::holds_alternative<Settings>(loaded) ? std::get<Settings>(loaded) : Settings();
}

}  // namespace

AdsTest::AdsTest() : settings(deployment_defaults()) {
    // Loopback traffic must never wander off to a proxy of the machine running the tests.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    set_log_to_stderr(false);
    register_all_types();
    register_stand_ins();
    // The process id in the name keeps test programs that run side by side out of each other's
    // data.
    data_dir =
        std::filesystem::temp_directory_path() / ("zd_ads_test_" + std::to_string(::getpid()));
    AnalyticsOptions options;
    options.data_dir = data_dir;
    analytics = std::make_unique<AnalyticsService>(options);
    settings.set("geoip_address", server.url("/geo"));  // never the real service
    // Comes last because the engine is handed the analytics service created above.
    new_run();
}

void AdsTest::new_run() {
    // The old engine goes first, while the store and services it points to still exist. Its ads
    // object goes with it, so the pointer is cleared too.
    engine.reset();
    web.cancel_all();
    ads = nullptr;
    store = PrefsStore::in_memory();
    engine = std::make_unique<Engine>();
    engine->set_service<PrefsStore>(store.get());
    engine->set_service<AppServices>(&app);
    engine->set_service<Settings>(&settings);
    engine->set_service<net::WebClient>(&web);
    engine->set_service<AdNetwork>(&network);
    engine->set_service<AnalyticsService>(analytics.get());
}

AdsTest::~AdsTest() {
    // Destroyed by hand so that components shut down before the data folder is removed.
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_dir, ignored);
    set_log_to_stderr(true);
}

void AdsTest::frame() {
    web.set_reachable(app.reachable());
    web.poll();
    network.poll(kFrame);
    engine->frame(kFrame);
}

bool AdsTest::run_until(const std::function<bool()>& done, double wall_seconds) {
    // The limit is in wall time because the loopback server answers in real time, however many
    // frames are run meanwhile.
    const auto give_up =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(wall_seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void AdsTest::settle() {
    EXPECT_TRUE(run_until([this] { return web.in_flight() == 0; }));
    // A request that starts during these two frames is not waited for.
    frames(2);
}

Object* AdsTest::place(Object* o, Object* parent) {
    // Components may send requests as soon as they wake up, before the first frame has passed the
    // network state on.
    web.set_reachable(app.reachable());  // as the next frame would
    engine->attach(o, parent);
    engine->activate_tree(o);
    return o;
}

Object* AdsTest::make_ads_object(const std::function<void(Get_Data_From_Server&)>& setup) {
    Object* o = detached("AdsObject");
    o->add_component<AdManager>();
    o->add_component<VidoraAds>();
    o->add_component<Ads_Count_Analytics>();
    auto* server = o->add_component<Get_Data_From_Server>();
    // Runs before the object is placed, so the downloader wakes up with these fields in effect.
    if (setup) setup(*server);
    ads = place(o);
    return ads;
}

// Both account kinds get the same root, so a test can serve one path whichever kind the account
// table picks.
void AdsTest::serve_promo_from_loopback() {
    for (const char* name : {"promo_base_local", "promo_base_global"})
        settings.set(name, server.url("/"));
}

void AdsTest::setting(const std::string& name, const Value& value) {
    if (auto error = settings.set(name, value)) ADD_FAILURE() << *error;
}

void AdsTest::serve(const std::string& path, std::string text, int status) {
    server.answer(path, {.status = status, .body = std::move(text)});
}

std::string AdsTest::file_url(const std::string& relative) const {
    return settings.get_string("promo_base_local") + relative;
}

// Returns copies in the order they were recorded, those of earlier runs in the same test included.
std::vector<AnalyticsRecord> AdsTest::events_named(const std::string& name) const {
    std::vector<AnalyticsRecord> out;
    for (const auto& r : analytics->records())
        if (r.name == name) out.push_back(r);
    return out;
}

}  // namespace zd::test

namespace zd::test {

// The handlers capture `this` and the events belong to the given engine, so the listener must stay
// in place and be destroyed before a new run replaces that engine.
AdEvents::AdEvents(Engine& engine)
    : events_(engine.run_wide<AdManager>()),
      interstitial_(events_.On_Show_Custom_Interstitial.subscribe(
          [this] { heard.push_back("interstitial"); })),
      show_(events_.On_Show_Custom_Banner.subscribe([this] { heard.push_back("show banner"); })),
      hide_(events_.On_Hide_Custom_Banner.subscribe([this] { heard.push_back("hide banner"); })) {}

AdEvents::~AdEvents() {
    events_.On_Show_Custom_Interstitial.unsubscribe(interstitial_);
    events_.On_Show_Custom_Banner.unsubscribe(show_);
    events_.On_Hide_Custom_Banner.unsubscribe(hide_);
}

}  // namespace zd::test
