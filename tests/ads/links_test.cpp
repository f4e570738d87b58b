/*
 * Checks which store, more-games and privacy addresses a started links component leaves in the
 * run-wide links state, and how two download components replace one of those addresses with text
 * from the test server. A test seeds the settings and the run-wide state, creates the component
 * through make(), and compares the same run-wide state afterwards. Seeding has to come first,
 * because the component has already started when make() returns. The download tests build on the
 * same helpers and add served paths and a request count.
 */
#include "ads/links.h"

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/remote_more_games.h"
#include "platform/core/content.h"
#include "platform/core/scene_manager.h"

namespace zd::test {
namespace {

class LinksTest : public AdsTest {
protected:
    std::string s(const char* name) const { return settings.get_string(name); }
    template <class T>
    T* make(const std::function<void(T&)>& setup = {}) {
        Object* o = detached(T::static_type().name);
        T* c = o->add_component<T>();
        // Setup runs while the object is still detached, so the component has its account and
        // prefix before it is placed and started.
        if (setup) setup(*c);
        place(o);
        // Keeps the object across load_scene(), so the returned pointer stays usable after a scene
        // change.
        engine->dont_destroy_on_load(o);
        frame();  // started
        return c;
    }
    void load_scene() {
        // The scene must already be added under this name; RemoteMoreGamesTest::SetUp() does that.
        engine->scenes().load_now("menu");
        settle();
    }
};

TEST_F(LinksTest, AddressesFollowTheStoreOfTheBuildAndTheIphone) {
    // The iphone row also has the amazon store set, yet expects the iOS addresses: the platform
    // outranks the store setting.
    const struct {
        const char* name;
        PlatformKind platform;
        const char* store;
        std::string rate, more, more1;
    } cases[] = {
        {"android build", PlatformKind::android, "android", s("android_app_address"),
         s("android_more_games_address"), s("android_more_games_address")},
        {"amazon build", PlatformKind::amazon, "amazon", s("amazon_app_address"),
         s("amazon_more_games_address"), "kept"},
        {"iphone", PlatformKind::iphone, "amazon", s("ios_store_prefix") + s("ios_app_id"),
         s("ios_store_prefix") + s("ios_publisher_id"),
         s("ios_store_prefix") + s("ios_publisher_id")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_run();
        app.set_platform(c.platform);
        setting("build_store", c.store);
        // The amazon row expects this marker back, since the second more-games address is not
        // written there; the other two rows overwrite it.
        engine->run_wide<links>().more_games_link1 = "kept";
        make<links>();
        EXPECT_EQ(engine->run_wide<links>().rate_us_link, c.rate);
        EXPECT_EQ(engine->run_wide<links>().more_games_link, c.more);
        EXPECT_EQ(engine->run_wide<links>().more_games_link1, c.more1);
        EXPECT_EQ(engine->run_wide<links>().privacy_link, s("privacy_address"));
    }
    // The loop ends on the iphone with the amazon store, so both are set back.
    app.set_platform(PlatformKind::desktop);
    setting("build_store", "android");
}

class RemoteMoreGamesTest : public LinksTest {
protected:
    void SetUp() override {
        for (const char* base : {"more_games_base_local", "more_games_base_global"})
            setting(base, server.url("/"));
        engine->content().add_scene({.name = "menu"});
        app.set_platform(PlatformKind::android);
        engine->run_wide<links>().more_games_link1 = "https://publisher.page";
    }
    void serve_files(const std::string& code, const std::string& answer = "", int status = 200) {
        for (int n = 1; n <= 3; ++n)
            serve("/" + code + "/" + code + "_" + std::to_string(n) + ".html",
                  answer.empty() ? "https://remote/" + std::to_string(n) : answer, status);
    }
    // Sums over the three files because a test cannot know which one a request picks.
    int hits(const std::string& code) const {
        int total = 0;
        for (int n = 1; n <= 3; ++n)
            total += server.hits("/" + code + "/" + code + "_" + std::to_string(n) + ".html");
        return total;
    }
};

TEST_F(RemoteMoreGamesTest, TheGlobalDownloadAsksAfterEverySceneLoad) {
    serve_files("zdg03");
    auto* remote = make<remote_more_games_global>([](auto& r) { r.account_name_is = 3; });
    settle();
    EXPECT_EQ(remote->account_string, server.url("/zdg03/zdg03_"));
    // Starts with the address from the download at creation, so that the seeded publisher page
    // would show up as a fourth entry if that download had failed.
    std::set<std::string> seen{engine->run_wide<links>().more_games_link1};
    for (int load = 0; load < 12; ++load) {
        load_scene();
        seen.insert(engine->run_wide<links>().more_games_link1);
    }
    // One request at creation plus one for each of the 12 scene loads.
    EXPECT_EQ(hits("zdg03"), 13);
    EXPECT_EQ(seen,
              (std::set<std::string>{"https://remote/1", "https://remote/2", "https://remote/3"}));
}

TEST_F(RemoteMoreGamesTest, ErrorsAndBrokenAnswersKeepTheAddress) {
    // The binary body is built with an explicit length of 3: it begins with a zero byte, so a
    // plain C string would end up empty and repeat the row above.
    const struct {
        const char* name;
        int status;
        std::string answer;
    } cases[] = {
        {"a server error", 500, "https://not.this"},
        {"an empty answer", 200, ""},
        {"a binary answer", 200, std::string("\x00\x01\x02", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_run();
        engine->run_wide<links>().more_games_link1 = "https://publisher.page";
        // Set on the server directly, because serve_files() would turn the empty answer into a
        // valid address.
        for (int n = 1; n <= 3; ++n)
            server.answer("/zdg00/zdg00_" + std::to_string(n) + ".html",
                          {.status = c.status, .body = c.answer});
        make<remote_more_games_global>();
        settle();
        EXPECT_EQ(engine->run_wide<links>().more_games_link1, "https://publisher.page");
    }
}

TEST_F(RemoteMoreGamesTest, TheLocalDownloadAsksAgainAfterAFailureOnly) {
    serve_files("zdl02", "down", 503);
    auto* remote = make<remote_more_games>([](auto& r) { r.account_name_is = 2; });
    settle();
    EXPECT_TRUE(remote->can_fetch_url);
    EXPECT_FALSE(remote->once_in_life);
    serve_files("zdl02");
    load_scene();
    // The failed request at creation counts too: 1 then, 2 after the first scene load.
    EXPECT_EQ(hits("zdl02"), 2);
    // rfind with position 0 is a prefix test; any of the three files may have answered.
    EXPECT_EQ(engine->run_wide<links>().more_games_link1.rfind("https://remote/", 0), 0u);
    load_scene();  // the flag stays set until the component is created anew
    EXPECT_EQ(hits("zdl02"), 3);
}

TEST_F(RemoteMoreGamesTest, OtherPlatformsAndAccountsOutsideTheTablesDownloadNothing) {
    serve_files("zdl00");
    app.set_platform(PlatformKind::desktop);
    make<remote_more_games>();
    make<remote_more_games_global>();
    settle();
    EXPECT_EQ(hits("zdl00") + hits("zdg00"), 0);
    EXPECT_EQ(engine->run_wide<links>().more_games_link1, "https://publisher.page");

    app.set_platform(PlatformKind::android);
    auto* outside = make<remote_more_games>([this](auto& r) {
        r.account_name_is = 15;
        r.account_string = server.url("/zdl00/zdl00_");  // the previous prefix stays
    });
    settle();
    EXPECT_EQ(outside->account_string, server.url("/zdl00/zdl00_"));
    // The one request goes to the prefix preset above: account 15 leaves the prefix alone but does
    // not stop the download.
    EXPECT_EQ(hits("zdl00"), 1);
}

}  // namespace
}  // namespace zd::test
