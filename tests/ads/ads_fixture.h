#pragma once
// The ads components' world: an engine with the real platform services (settings from the
// deployment defaults, application services, web requests, the scripted ad network, the
// analytics service, an in-memory saved state) and a loopback HTTP server standing in for the
// cross-promotion servers.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "ads/ad_manager.h"
#include "ads/ads_count_analytics.h"
#include "ads/get_data_from_server.h"
#include "ads/stand_ins.h"
#include "ads/vidora_ads.h"
#include "app/all_types.h"
#include "common/prefs.h"
#include "platform/adnet/ad_network.h"
#include "platform/analytics_service/analytics_service.h"
#include "platform/net/http_test_server.h"
#include "platform/net/web_client.h"
#include "platform/services/app_services.h"
#include "platform/services/prefs_store.h"
#include "platform/services/settings.h"
#include "support/frame.h"

namespace zd::test {

using net::test_support::Answer;

class AdsTest : public ::testing::Test {
protected:

    AdsTest();
    ~AdsTest() override;

    // A fresh run of the game: a new engine (so fresh run-wide values) and saved state.
    void new_run();

    // One frame of the game loop: web requests, the ad network, the engine.
    void frame();
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs frames until `done` holds (or a few seconds of wall time pass); returns done().
    bool run_until(const std::function<bool()>& done, double wall_seconds = 10);
    // Runs frames until no request is in flight and the sequences awaiting them have moved on.
    void settle();

    // An object outside the world, to be given components and fields, then placed.
    Object* detached(std::string name) { return engine->create_detached(std::move(name)); }
    Object* place(Object* o, Object* parent = nullptr);

    // The ads object with its four components, placed. `setup` runs on the downloader before
    // it wakes up.
    Object* make_ads_object(const std::function<void(Get_Data_From_Server&)>& setup = {});
    // The cross-promotion servers at the loopback server, the geo-IP service too.
    void serve_promo_from_loopback();
    void setting(const std::string& name, const Value& value);
    // Serves `text` at `path`.
    void serve(const std::string& path, std::string text, int status = 200);
    std::string file_url(const std::string& relative) const;

    std::vector<AnalyticsRecord> events_named(const std::string& name) const;
    std::vector<std::string> opened() const { return app.opened_urls(); }

    net::test_support::HttpTestServer server;
    AdNetwork network;
    AppServices app;
    Settings settings;
    net::WebClient web;
    std::filesystem::path data_dir;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<PrefsStore> store;
    std::unique_ptr<Engine> engine;
    Object* ads = nullptr;
};

}  // namespace zd::test

namespace zd::test {

// Hears the ad manager's run-wide events of one run for the length of a test.
class AdEvents {
public:
    explicit AdEvents(Engine& engine);
    ~AdEvents();
    std::vector<std::string> heard;  // "interstitial", "show banner", "hide banner"

private:
    AdManager::RunWide& events_;
    Event<>::Token interstitial_, show_, hide_;
};

}  // namespace zd::test
