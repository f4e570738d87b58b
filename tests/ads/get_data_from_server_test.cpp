/*
 * Runs the cross-promotion downloader against a loopback server and checks what lands in its
 * slots. A test first serves its answers and picks the random seed, then creates the ads object,
 * which sends the first requests at once; settling lets the answers arrive before anything is
 * read. Loops over cases start a new run each time, because the counters are run-wide and would
 * otherwise carry over. The rest covers what decides where requests go and what is kept: the
 * account table, the country lookup, and broken or missing answers.
 */
#include "ads/get_data_from_server.h"

#include <gtest/gtest.h>

#include <climits>

#include "ads/ads_fixture.h"
#include "ads/geo_data.h"
#include "common/prefs.h"
#include "platform/core/content.h"
#include "platform/core/scene_manager.h"
#include "platform/net/test_pictures.h"

namespace zd::test {
namespace {

// A tiny picture that really decodes, for the tests in which a slot has to fill.
std::string jpeg() {
    const auto bytes = net::test_support::make_jpeg(4, 2);
    return {bytes.begin(), bytes.end()};
}

std::string store_link(int n) {
    return "https://play.google.com/store/apps/details?id=com.other.game" + std::to_string(n);
}

class DownloadTest : public AdsTest {
protected:
    // Only the addresses are set here. Each test creates the ads object itself, once its answers
    // are in place, because creation already sends requests.
    void SetUp() override { serve_promo_from_loopback(); }

    // The engine's first random pick, the interstitial picture requested at creation.
    void seed_first_picture(int number, int total = 8) {
        // Tries seeds 1, 2, 3 and so on until a generator's first draw from 1 to `total` is the
        // wanted number, then gives the engine that seed. The number must lie within 1 to `total`,
        // or the search never ends. Nothing may draw from the engine's generator between this call
        // and the creation of the ads object.
        for (std::uint64_t seed = 1;; ++seed)
            if (Random(seed).int_inclusive(1, total) == number) {
                engine->random().reseed(seed);
                return;
            }
    }
    // Entry n of the comma-separated list belongs to picture n, so a test can tell from a link
    // which picture filled a slot.
    void serve_interstitials(int count = 8) {
        std::string list;
        for (int n = 1; n <= count; ++n) {
            serve("/inst/" + std::to_string(n) + ".jpg", jpeg());
            list += (n > 1 ? "," : "") + store_link(n);
        }
        serve("/inst/inst_links.html", list);
    }
    Get_Data_From_Server& data() { return *ads->get_component<Get_Data_From_Server>(); }
    int picture_hits(int n) const { return server.hits("/inst/" + std::to_string(n) + ".jpg"); }
};

// Picture numbers and slots are counted apart. Starting at 7 of 8, the pictures are 7, 8, 1 and 2,
// wrapping after the last, while the slots fill as 1, 2, 3 and 4.
TEST_F(DownloadTest, PicturesComeInNumberOrderFromTheRandomStartAndTakeTheNextSlot) {
    serve_interstitials();
    seed_first_picture(7);
    make_ads_object();
    settle();
    const int order[] = {7, 8, 1, 2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Creation has already requested the first picture, so only the later rounds ask for one.
        if (i > 0) {
            data().check_more_inst_images();
            settle();
        }
        EXPECT_EQ(picture_hits(order[i]), 1);
        EXPECT_EQ(engine->run_wide<Get_Data_From_Server>().inst_counter, i + 1);
        EXPECT_TRUE(data().get_inst_image(i + 1));
        EXPECT_EQ(data().get_inst_link(i + 1), store_link(order[i]));  // entries 7, 8, 1, 2
    }
    data().check_more_inst_images();  // four is all this run fetches
    settle();
    EXPECT_EQ(picture_hits(3), 0);
    // This list is indexed by the entry's place on the server, not by slot: entry 1 is link 1,
    // although slot 1 holds link 7.
    EXPECT_EQ(data().top_new_games_links[1], store_link(1));
    EXPECT_EQ(data().top_new_games_links[8], store_link(8));
    // Asking for a slot past the end gives an empty link.
    EXPECT_EQ(data().get_inst_link(9), "");
}

// The picture number moves on with every request, but the slot counter only with a picture that
// arrives. With 8 failing after 7, slot 2 stays free and picture 1 takes it.
TEST_F(DownloadTest, AFailedPictureKeepsTheCountButTheNextRequestMovesOn) {
    serve_interstitials();
    // Replaces the good answer just served for picture 8.
    serve("/inst/8.jpg", "not here", 404);
    seed_first_picture(7);
    make_ads_object();
    settle();
    data().check_more_inst_images();  // 8 fails
    settle();
    EXPECT_EQ(picture_hits(8), 1);
    EXPECT_EQ(engine->run_wide<Get_Data_From_Server>().inst_counter, 1);
    EXPECT_FALSE(data().get_inst_image(2));
    data().check_more_inst_images();  // 1 takes slot 2
    settle();
    EXPECT_EQ(picture_hits(1), 1);
    EXPECT_EQ(engine->run_wide<Get_Data_From_Server>().inst_counter, 2);
    EXPECT_TRUE(data().get_inst_image(2));
}

// The counters are run-wide values the driver can set to anything: out of range they never
// index outside the slots, and the next picture still lands in the first one.
TEST_F(DownloadTest, CountersOutOfRangeNeverReachOutsideTheSlots) {
    for (int counter : {-5, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(counter);
        new_run();
        serve_promo_from_loopback();
        serve_interstitials();
        seed_first_picture(2);
        // The run-wide values are set on the new engine before the object exists, so the
        // downloader meets them when it wakes up.
        engine->run_wide<Get_Data_From_Server>().inst_counter = counter;
        engine->run_wide<Get_Data_From_Server>().inst_random_no = -7;
        make_ads_object([](Get_Data_From_Server& d) { d.dummy_inst_var = -4; });
        settle();
        // A negative counter is treated as no pictures yet, so picture 2 lands in slot 1 and the
        // counter becomes 1. INT_MAX is already beyond the four pictures of a run, so it is left
        // as it is and is never incremented past the integer range.
        if (counter < 0) {
            EXPECT_EQ(engine->run_wide<Get_Data_From_Server>().inst_counter, 1);
            EXPECT_TRUE(data().get_inst_image(1));
            EXPECT_EQ(data().get_inst_link(1), store_link(2));
        } else {
            EXPECT_EQ(engine->run_wide<Get_Data_From_Server>().inst_counter, INT_MAX);
        }
    }
}

// Adds the list of native games, whose entries each lead to a link page and an icon.
class NativeTest : public DownloadTest {
protected:
    // Five entries, of which only the first varies. The mix of commas and line breaks shows that
    // both separate entries.
    void serve_native_list(const std::string& first_entry) {
        serve("/com.zendrift.stunts/links.html",
              first_entry +
                  ",second-game-icons\nthird-game-icons,fourth-game-icons,"
                  "fifth-game-icons\n");
    }
    // The counter starts at 1, not 0, so n arrived icons read as 1 + n.
    bool icons_arrived(int n) {
        return run_until([&] { return data().NativeGamesDownloaded == 1 + n; });
    }
};

// An entry is split at its last dash into a file name and a folder: "abc-def-ghi" is fetched as
// /ghi/abc-def.html and .jpg, and "second-game-icons" as /icons/second-game.html and .jpg.
TEST_F(NativeTest, EntriesAreFetchedFromTheirFoldersAndNamed) {
    serve_native_list("abc-def-ghi");
    serve("/ghi/abc-def.html", store_link(1));  // a link and no name
    serve("/ghi/abc-def.jpg", jpeg());
    serve("/icons/second-game.html", store_link(2) + ",Second Game");
    serve("/icons/second-game.jpg", jpeg());
    make_ads_object();
    ASSERT_TRUE(icons_arrived(2));  // two native games after the list
    EXPECT_EQ(data().native_game_id_part1[1], "abc-def");
    EXPECT_EQ(data().native_game_id_part2[1], "ghi");
    EXPECT_EQ(server.hits("/ghi/abc-def.html"), 1);
    EXPECT_EQ(data().native_links[1], store_link(1));
    // A page that holds only a link gets the default name.
    EXPECT_EQ(data().native_names[1], "Enjoy New Game");
    EXPECT_EQ(data().native_names[2], "Second Game");
    EXPECT_TRUE(data().native_images[1] && data().native_images[2]);
    EXPECT_EQ(server.hits("/icons/third-game.html"), 0);  // more only when a view asks
}

// The first icon hangs while the second arrives. The second must fill slot 2, not the first free
// slot, or it would stand beside the first game's link.
TEST_F(NativeTest, ASlowIconLandsInTheSlotItWasRequestedFor) {
    serve_native_list("first-game-icons");
    serve("/icons/first-game.html", store_link(1));
    server.answer("/icons/first-game.jpg", {.kind = Answer::Kind::hang});
    serve("/icons/second-game.html", store_link(2));
    serve("/icons/second-game.jpg", jpeg());
    make_ads_object();
    // One icon is all that can arrive here; waiting for two would run into the time limit.
    ASSERT_TRUE(icons_arrived(1));
    EXPECT_FALSE(data().native_images[1]);
    EXPECT_TRUE(data().native_images[2]);
}

// The first list has fewer entries than are needed. In the second, "..-x-.." names the parent
// folder and "a/b-c-d" has a slash in its file name, so neither may turn into a request.
TEST_F(NativeTest, UnusableListsAndEntriesFetchNothing) {
    const struct {
        const char* name;
        std::string list;
    } cases[] = {
        {"fewer entries than native games", "abc-def-ghi,second-game-icons"},
        {"entries leaving the server folder", "..-x-..,a/b-c-d,x-y-z,v-w-u,q-r-s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_run();
        serve("/com.zendrift.stunts/links.html", c.list);
        make_ads_object();
        settle();
        frames(70);  // past the batch's one-second pause
        settle();
        EXPECT_EQ(data().NativeGamesDownloaded, 1);
        for (const auto& link : data().native_links) EXPECT_EQ(link, "");
    }
    // These are the paths the two bad entries would lead to: /../..-x.html shortens to the first,
    // and folder d with file a/b-c gives the second.
    EXPECT_EQ(server.hits("/..-x.html"), 0);
    EXPECT_EQ(server.hits("/d/a/b-c.html"), 0);
}

TEST_F(DownloadTest, TheAccountTableSetsTheCodeAndTheServer) {
    // Two distinct folders replace the shared root of SetUp, so a built address shows which server
    // was chosen.
    setting("promo_base_local", server.url("/local/"));
    setting("promo_base_global", server.url("/global/"));
    const struct {
        int account;
        account_type scene_kind;
        screen_type screen;
        const char* code;
        account_type kind;
        const char* inst_base;  // the scene's kind at creation
    } cases[] = {
        {0, account_type::local_account, screen_type::landscape, "zd00",
         account_type::local_account, "/local/inst/"},
        {11, account_type::local_account, screen_type::landscape, "zd11",
         account_type::global_account, "/local/inst/"},
        {36, account_type::global_account, screen_type::potrait, "zd36",
         account_type::local_account, "/global/potrait/inst/"},
        {99, account_type::global_account, screen_type::landscape, "", account_type::global_account,
         "/global/inst/"},
        {-1, account_type::local_account, screen_type::landscape, "", account_type::local_account,
         "/local/inst/"},
    };
    // Accounts in the table set both the code and the kind; 99 and -1 are not in it, so the code
    // stays empty and the scene's kind stands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        new_run();
        make_ads_object([&](Get_Data_From_Server& d) {
            d.account_is = c.account;
            d.account_nature_is = c.scene_kind;
            d.screen_type_is = c.screen;
        });
        // No frames are run first: these fields are filled by the time creation returns.
        EXPECT_EQ(data().account_name_is, c.code);
        EXPECT_EQ(data().account_nature_is, c.kind);
        // The interstitial address follows the kind set in the scene, the native list below the
        // kind from the table. Account 11, local in the scene and global in the table, gets
        // /local/inst/ here and /global/ there.
        EXPECT_EQ(data().inst_links_account_string,
                  server.url(c.inst_base) + std::string("inst_links.html"));
        const char* base = c.kind == account_type::local_account ? "/local/" : "/global/";
        EXPECT_EQ(data().native_links_account_string,
                  server.url(base) + std::string("com.zendrift.stunts/links.html"));
    }
}

// A failed request stores "Pakistan", the excluded country, whereas an answer that arrives but
// cannot be used leaves the saved country alone. The starting value "Somewhere" tells the two
// apart.
TEST_F(DownloadTest, TheCountryLookupStoresTheExcludedCountryWhenItFails) {
    const struct {
        const char* name;
        int status;
        std::string answer;
        bool reachable;
        const char* country;
    } cases[] = {
        {"an answer", 200, R"({"status":"success","country":"Germany"})", true, "Germany"},
        {"a server error", 500, "oops", true, "Pakistan"},
        {"no network", 200, R"({"status":"success","country":"Germany"})", false, "Pakistan"},
        {"too short an answer", 200, R"({"status":"fail"})", true, "Somewhere"},
        {"a binary answer", 200, std::string("\x01\x00\x02{,:\"", 7), true, "Somewhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_run();
        // Has to precede the creation of the ads object, which sends the lookup as it wakes up.
        app.set_reachable(c.reachable);
        serve("/geo", c.answer, c.status);
        prefs::set_string(*engine, "which_country", "Somewhere");
        make_ads_object();
        settle();
        EXPECT_EQ(prefs::get_string(*engine, "which_country"), c.country);
    }
    app.set_reachable(true);
}

// The first lookup fails and stores the excluded country, so the first scene load asks again and
// gets Chile. The second load finds a country that is not excluded and sends nothing.
TEST_F(DownloadTest, GeoDataAsksAgainAfterSceneLoadsWhileTheCountryIsExcluded) {
    engine->content().add_scene({.name = "menu"});
    serve("/geo", "down", 503);
    Object* geo = place([&] {
        Object* o = detached("Geo");
        o->add_component<GeoData>();
        return o;
    }());
    // Without this the scene load would destroy the object, and nothing would be left to ask
    // again.
    engine->dont_destroy_on_load(geo);
    settle();
    EXPECT_EQ(prefs::get_string(*engine, "which_country"), "Pakistan");
    serve("/geo", R"({"status":"success","country":"Chile"})");
    for (int load = 0; load < 2; ++load) {
        engine->scenes().load_now("menu");
        settle();
    }
    EXPECT_EQ(server.hits("/geo"), 2);  // created, then the first load only
    EXPECT_EQ(prefs::get_string(*engine, "which_country"), "Chile");
}

// Whatever the servers send, the counter stays at 0 and no broken text reaches a slot. The binary
// body is given with its length because it begins with a zero byte, which would otherwise end the
// string.
TEST_F(DownloadTest, BrokenServerAnswersLeaveEverySlotEmptyAndTheGameRunning) {
    const struct {
        const char* name;
        Answer answer;
    } cases[] = {
        {"empty", {.body = ""}},
        {"huge", {.body = std::string(3 << 20, 'x')}},
        {"binary", {.body = std::string("\x00\x01\x02\xff,\n\x7f", 7)}},
        {"a picture that does not decode", {.body = "\xff\xd8\xff\xe0 truncated jpeg"}},
        {"a server that hangs", {.kind = Answer::Kind::hang}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_run();
        // All eight pictures get the broken answer, so the random first pick needs no seed.
        for (int n = 1; n <= 8; ++n) server.answer("/inst/" + std::to_string(n) + ".jpg", c.answer);
        for (const char* path : {"/inst/inst_links.html", "/com.zendrift.stunts/links.html"})
            server.answer(path, c.answer);
        make_ads_object();
        const auto frame_before = engine->time().frame;
        // The condition never holds, so this just runs frames for 0.3 seconds. Settling would
        // instead wait for the requests that the hanging server keeps open.
        run_until([] { return false; }, 0.3);
        EXPECT_GT(engine->time().frame, frame_before + 10);  // no frame waits for a server
        // One more request after the failure must leave the counter at 0 as well.
        data().check_more_inst_images();
        frames(5);
        EXPECT_EQ(engine->run_wide<Get_Data_From_Server>().inst_counter, 0);
        for (const auto& picture : data().Inst_images) EXPECT_FALSE(picture);
        for (const auto& link : data().inst_links) EXPECT_EQ(link, "");
        for (const auto& entry : data().native_game_id) EXPECT_EQ(entry, "");
        // The random link may fall back to something else, but it must not carry bytes of the
        // binary answer.
        EXPECT_EQ(data().get_me_random_inst_link().find('\x01'), std::string::npos);
    }
}

}  // namespace
}  // namespace zd::test
