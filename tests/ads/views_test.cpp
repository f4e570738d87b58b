/*
 * Checks the views that show house ads: interstitial, banner, icons, rotating panels and store
 * buttons. The views carry built-in entries, and several prefer what the downloader on the ads
 * object holds in the slot of the same number, unless that link points to this very game. Tests
 * fill the downloader's slots by hand, then create the view, then raise a manager event, press a
 * button or let frames pass. That order matters for the banner and icon views, which take over
 * downloads when they are created. Choices are random in places, so the tests compare sets, ranges
 * or matching fields instead of one fixed game.
 */
#include <gtest/gtest.h>

#include <set>

#include "ads/ads_fixture.h"
#include "ads/banner_handler_script.h"
#include "ads/custom_banner.h"
#include "ads/custom_banner_timer.h"
#include "ads/custom_interstitial.h"
#include "ads/links.h"
#include "ads/more_games.h"
#include "ads/native_icon_ad.h"
#include "ads/rotating_ads.h"
#include "ads/store_buttons.h"
#include "ads/timer_counter.h"
#include "platform/ui/image.h"

namespace zd::test {
namespace {

// Size and colour play no part; the name is what the tests compare to tell built-in pictures from
// downloaded ones.
Asset<Picture> picture(const std::string& name) {
    return as_asset(make_picture(1, 1, {255, 255, 255, 255}, name));
}

// An unset image gives an empty name instead of a null access.
std::string shown_name(const Ref<RawImage>& image) {
    return image ? image->texture.name : "";
}

constexpr const char* kOtherGame = "https://play.google.com/store/apps/details?id=com.other.game";
// Used as a downloaded link that the views must refuse, so that the game does not advertise
// itself.
constexpr const char* kThisGame =
    "https://play.google.com/store/apps/details?id=com.zendrift.stunts";

// The views over an ads object whose servers have nothing: the tests fill its slots.
class ViewsTest : public AdsTest {
protected:
    void SetUp() override {
        serve_promo_from_loopback();
        make_ads_object();
        // Lets the start-up requests finish first, so they cannot interfere with the slots a test
        // fills afterwards.
        settle();
    }
    Get_Data_From_Server& data() { return *ads->get_component<Get_Data_From_Server>(); }
    // Setup gets the component and its object before placing, so children and references are in
    // place when it becomes active. No frame is run here; tests that depend on the start call
    // frame() themselves.
    template <class T>
    T* view(const std::string& name, const std::function<void(T&, Object&)>& setup = {}) {
        Object* o = detached(name);
        T* v = o->add_component<T>();
        if (setup) setup(*v, *o);
        place(o);
        return v;
    }
    // The child is attached to a parent that is usually still detached, and so enters the scene
    // together with it.
    Object* child(Object& parent, const std::string& name) {
        Object* o = detached(name);
        engine->attach(o, &parent);
        return o;
    }
};

// ---- the interstitial --------------------------------------------------------------------------

class InterstitialTest : public ViewsTest {
protected:
    Custom_Interstitial* interstitial() {
        return view<Custom_Interstitial>("Interstitial", [&](Custom_Interstitial& v, Object& o) {
            Object* bg = child(o, "Picture");
            v.inst_bg = ref(bg->add_component<RawImage>());
            v.TimerImageObj = ref(child(*bg, "Timer"));
            // Number and slot agree, so "built-in 3" on screen means slot 3 was used.
            for (int i = 0; i < 5; ++i) {
                v.inst_images.push_back(picture("built-in " + std::to_string(i)));
                v.links.push_back("https://built.in/" + std::to_string(i));
            }
        });
    }
};

TEST_F(InterstitialTest, ShowsTheSlotOfThePicturesDownloadedSoFar) {
    // The download count chooses the slot: 0 gives slot 0 and 3 gives slot 3, while 5 lies past
    // the last slot 4 and leads to a random one from 1 to 4. Slot 3 is filled in every row but
    // matters just where it is the only slot shown.
    const struct {
        const char* name;
        int downloaded;
        const char* link;  // the download of slot 3
        std::set<int> slots;
        const char* picture;  // of slot 3
    } cases[] = {
        {"before any download", 0, kOtherGame, {0}, nullptr},
        {"after three", 3, kOtherGame, {3}, "download 3"},
        {"after three, one of this game", 3, kThisGame, {3}, "built-in 3"},
        {"after five", 5, kOtherGame, {1, 2, 3, 4}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Custom_Interstitial* inter = interstitial();
        EXPECT_FALSE(inter->inst_bg->object().active_self());  // closed when created
        data().Inst_images[3] = picture("download 3");
        data().inst_links[3] = c.link;
        std::set<int> seen;
        // With four equally likely slots, 40 showings miss one of them with a chance of about 4 *
        // 0.75^40, or 4 in 100,000.
        for (int i = 0; i < 40; ++i) {
            engine->run_wide<Get_Data_From_Server>().inst_counter = c.downloaded;
            engine->run_wide<AdManager>().On_Show_Custom_Interstitial.raise();
            seen.insert(inter->random_number_for_links);
        }
        EXPECT_EQ(seen, c.slots);
        EXPECT_TRUE(inter->inst_bg->object().active_self());
        EXPECT_TRUE(engine->run_wide<Custom_Interstitial>().custom_ins_started);
        // In the row with a link to this game the downloaded picture is dropped as well, not just
        // its link, so the built-in one appears.
        if (c.picture) {
            EXPECT_EQ(shown_name(inter->inst_bg), c.picture);
        }
        if (c.downloaded == 0) {
            EXPECT_EQ(shown_name(inter->inst_bg), "built-in 0");
        }
        inter->object().set_active(false);  // the next case's view takes the events
    }
    // Each showing reports one event: four cases of 40 showings make 160.
    EXPECT_EQ(events_named("zd00_For_Home").size(), 4u * 40u);
}

TEST_F(InterstitialTest, ItsButtonsOpenTheGameOrThePrivacyPageAndCloseAsksForTheBanner) {
    Custom_Interstitial* inter = interstitial();
    data().Inst_images[1] = picture("download 1");
    data().inst_links[1] = kOtherGame;
    // A count of 1 selects slot 1, the one filled above.
    engine->run_wide<Get_Data_From_Server>().inst_counter = 1;
    const struct {
        const char* name;
        void (Custom_Interstitial::*press)();
        // The opened addresses add up over the rows, so each row repeats the earlier ones. The
        // close row adds nothing, which shows that closing opens no page.
        std::vector<std::string> opened;
    } buttons[] = {
        {"open", &Custom_Interstitial::open_game, {kOtherGame}},
        {"privacy",
         &Custom_Interstitial::open_privacy,
         {kOtherGame, settings.get_string("sponsored_privacy_address")}},
        {"close",
         &Custom_Interstitial::UI_Close_btn,
         {kOtherGame, settings.get_string("sponsored_privacy_address")}},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        // Every button closes the interstitial, so it has to be shown again for each row.
        engine->run_wide<AdManager>().On_Show_Custom_Interstitial.raise();
        // Created after the showing, so it hears just what the press causes.
        AdEvents events(*engine);
        (inter->*b.press)();
        EXPECT_EQ(opened(), b.opened);
        EXPECT_FALSE(inter->inst_bg->object().active_self());
        EXPECT_FALSE(engine->run_wide<Custom_Interstitial>().custom_ins_started);
        EXPECT_EQ(events.heard, (std::vector<std::string>{"hide banner", "show banner"}));
    }
}

TEST_F(InterstitialTest, WithoutNetworkItClosesInsteadOfShowing) {
    Custom_Interstitial* inter = interstitial();
    app.set_reachable(false);
    engine->run_wide<AdManager>().On_Show_Custom_Interstitial.raise();
    // The picture was already closed at creation; together with the missing event this shows that
    // the request had no visible effect.
    EXPECT_FALSE(inter->inst_bg->object().active_self());
    EXPECT_TRUE(events_named("zd00_For_Home").empty());
}

// The close button's countdown runs in real time, also while the game is paused.
TEST_F(ViewsTest, TheTimerCountsDownInRealTimeWhilePaused) {
    // Filled in by the setup, which runs inside view(), so both are valid once view() has
    // returned.
    Image* close = nullptr;
    Text* count = nullptr;
    auto* timer = view<timer_counter>("Timer", [&](timer_counter& t, Object& o) {
        o.add_component<Image>();
        close = child(o, "Close")->add_component<Image>();
        count = child(o, "Count")->add_component<Text>();
        t.close_btn = ref<Graphic>(close);
        t.counter_text = ref(count);
    });
    // A countdown driven by scaled game time would stand still from here on.
    engine->time().time_scale = 0;
    // Five seconds at 60 frames make 300 frames. The fill is the share left: after 60 frames
    // 240/300 = 0.8. The text is rounded to the nearest second: 4.98 shows "5" and 0.1 already
    // shows "0". The last step lies one frame past 300, so a tiny remainder cannot keep the timer
    // running.
    const struct {
        int frame;  // since activation, 60 a second
        const char* text;
        float fill;
        bool running;
    } steps[] = {
        {1, "5", 299.0f / 300, true}, {60, "4", 0.8f, true}, {240, "1", 0.2f, true},
        {294, "0", 0.02f, true},      {301, "0", 0, false},
    };
    int at = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.frame);
        // The steps count from activation, so just the difference is run: 1, 59, 180, 54 and 7
        // frames.
        frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(timer->object().active_self(), s.running);
        // The close button stays transparent until the countdown ends.
        EXPECT_EQ(close->color.a, s.running ? 0 : 1);
        EXPECT_EQ(count->text, s.text);
        if (s.running) {
            EXPECT_NEAR(timer->object().get_component<Image>()->fill_amount, s.fill, 1e-3);
        }
    }
    EXPECT_FLOAT_EQ(timer->total_time, 5);  // ready for the next interstitial
}

// ---- the banner --------------------------------------------------------------------------------

class BannerTest : public ViewsTest {
protected:
    custom_banner_timer* banner() {
        return view<custom_banner_timer>("BannerView", [&](custom_banner_timer& v, Object& o) {
            Object* b = child(o, "Banner");
            // Starts hidden, so a visible banner must come from a request.
            b->set_active(false);
            v.banner_obj = ref(b);
            v.icon = ref(child(*b, "Icon")->add_component<RawImage>());
            v.game_name = ref(child(*b, "Name")->add_component<Text>());
            // Six entries, 0 to 5, although the banner picks from 1 to 5; the index therefore
            // matches the downloader's slot number.
            for (int i = 0; i <= 5; ++i) {
                v.game_images.push_back(picture("game " + std::to_string(i)));
                v.game_names.push_back("Game " + std::to_string(i));
                v.games_links.push_back("https://built.in/" + std::to_string(i));
            }
        });
    }
    // How often the banner changed game over `seconds` of frames.
    int changes(custom_banner_timer& b, double seconds) {
        // A change is seen by the picture's name, so a turn that picks the same game again is not
        // counted. The result is a lower bound on the number of turns.
        int changed = 0;
        std::string last = shown_name(b.icon);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            frame();
            if (shown_name(b.icon) != last) ++changed;
            last = shown_name(b.icon);
        }
        return changed;
    }
};

TEST_F(BannerTest, ShowsOnTheManagersRequestAndRotatesInGameTime) {
    custom_banner_timer* b = banner();
    AdManager& manager = *ads->get_component<AdManager>();
    manager.ShowBanner(BANNERTYPE::LevelEndBanner);
    EXPECT_TRUE(b->banner_obj->active_self());
    EXPECT_GE(b->rand, 1);
    EXPECT_LE(b->rand, 5);
    EXPECT_EQ(b->game_name->text, "Game " + std::to_string(b->rand));
    // 30 seconds are 1800 frames. The bound is loose because repeated picks go uncounted.
    EXPECT_GT(changes(*b, 30), 3);
    engine->time().time_scale = 0;
    EXPECT_EQ(changes(*b, 30), 0);  // paused: it stands still
    engine->time().time_scale = 1;
    b->open_link();
    // The link must belong to the entry now on screen, which has changed since the first check.
    EXPECT_EQ(opened(), std::vector<std::string>{"https://built.in/" + std::to_string(b->rand)});
    manager.HideBanner();
    EXPECT_FALSE(b->banner_obj->active_self());
    // While hidden the banner must not rotate either.
    EXPECT_EQ(changes(*b, 10), 0);
    b->object().set_active(false);  // no longer listening
    manager.ShowBanner(BANNERTYPE::SimpleBanner);
    EXPECT_FALSE(b->banner_obj->active_self());
}

TEST_F(BannerTest, TakesOverDownloadedGamesExceptThisOne) {
    // The slots are filled before banner() because the view takes them over as it is placed; the
    // checks follow without a frame in between.
    data().native_images[2] = picture("icon 2");
    data().native_links[2] = kOtherGame;
    data().native_names[2] = "Other Game";
    data().native_images[3] = picture("icon 3");
    data().native_links[3] = kThisGame;
    custom_banner_timer* b = banner();
    EXPECT_EQ(b->game_images[2].name, "icon 2");
    EXPECT_EQ(b->games_links[2], kOtherGame);
    EXPECT_EQ(b->game_names[2], "Other Game");
    // Slot 3 links to this game, so the built-in entry stays.
    EXPECT_EQ(b->game_images[3].name, "game 3");
    EXPECT_EQ(b->game_images[1].name, "game 1");  // nothing downloaded there
}

TEST_F(BannerTest, TheRefresherPicksANewGameOnThe60thFrameThenEvery59) {
    custom_banner_timer* b = banner();
    auto* refresher = view<BannerHandlerScript>(
        "Refresher", [&](BannerHandlerScript& r, Object&) { r.banner_script = ref(b); });
    // Has no banner assigned and serves as a plain frame counter for comparison.
    auto* idle = view<BannerHandlerScript>("NoBanner");
    frames(59);
    EXPECT_FALSE(b->banner_obj->active_self());
    // The count runs down from 60, so 59 frames leave 1.
    EXPECT_EQ(refresher->count, 1);
    frame();
    EXPECT_TRUE(b->banner_obj->active_self());
    // The 60th frame reaches zero, picks a game and leaves the count at 59, not 60. That is why
    // the first round takes 60 frames and the later ones 59.
    EXPECT_EQ(refresher->count, 59);
    frames(58);
    EXPECT_EQ(refresher->count, 1);
    // Freezes this refresher at 1, one frame before its next pick; the other one has its own flag
    // and counts on.
    refresher->CanDoCHeck = false;  // the race began
    frames(10);
    EXPECT_EQ(refresher->count, 1);
    // 59 + 1 + 58 + 10 = 128 frames have passed, and without a restart the count goes below zero
    // to -68.
    EXPECT_EQ(idle->count, 60 - 128);  // without a banner it only counts
}

TEST_F(ViewsTest, BannerSlotsShowOneReadyMadeBannerAfterAScreenChange) {
    engine->run_wide<links>().more_games_link1 = "https://more.games/page";
    std::vector<Object*> banners;
    auto* slot = view<custom_banner>("Slot", [&](custom_banner& v, Object& o) {
        for (int i = 0; i < 3; ++i) {
            banners.push_back(child(o, "Banner" + std::to_string(i)));
            v.banners.push_back(ref(banners.back()));
        }
    });
    // Counts the banners instead of naming one, since which of the three appears is not fixed.
    auto visible = [&] {
        return std::count_if(banners.begin(), banners.end(),
                             [](Object* o) { return o->active_self(); });
    };
    EXPECT_EQ(visible(), 0);
    // The message has to reach the slot through its tag; nothing else here would make one of its
    // banners visible.
    engine->find_with_tag("custom_banner")->send_message("screen_change");
    EXPECT_EQ(visible(), 1);
    slot->close_btn_banner();
    EXPECT_EQ(visible(), 0);
    slot->more_game_pressed_1();
    slot->open_link("com.other.game");
    // The first address is the one seeded in the run-wide links. The second shows that open_link()
    // takes a bare package name and builds the store address itself.
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://more.games/page", kOtherGame}));
}

// ---- icons and rotations -----------------------------------------------------------------------

TEST_F(ViewsTest, NativeIconsTakeOverDownloadsAndAskForOneMore) {
    // Filled before the views are created, as they take over the slot when placed.
    data().native_images[1] = picture("icon 1");
    data().native_links[1] = kOtherGame;
    data().native_names[1] = "Other Game";
    // The last two rows keep the built-in entry for different reasons: the first of them by its
    // own switch, the other because without network the icon hides itself.
    const struct {
        const char* name;
        bool reachable;
        bool server_games_off;
        bool active;
        const char* slot_1;
    } cases[] = {
        {"downloads used", true, false, true, "icon 1"},
        {"built-in only", true, true, true, "built-in 1"},
        {"no network", false, false, false, "built-in 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.set_reachable(c.reachable);
        auto* icon = view<native_icon_ad>(c.name, [&](native_icon_ad& v, Object& o) {
            v.server_games_off = c.server_games_off;
            v.icon = ref(child(o, "Icon")->add_component<RawImage>());
            v.game_name = ref(child(o, "Name")->add_component<Text>());
            for (int i = 0; i <= 5; ++i) {
                v.game_images.push_back(picture("built-in " + std::to_string(i)));
                v.game_names.push_back("Built-in " + std::to_string(i));
            }
        });
        EXPECT_EQ(icon->object().active_self(), c.active);
        EXPECT_EQ(icon->game_images[1].name, c.slot_1);
        // A hidden icon has shown no game, so there is no name to compare.
        if (!c.active) continue;
        // The pick is random, so the text is checked against the entry the view says it chose.
        EXPECT_EQ(icon->game_name->text, icon->game_names[static_cast<std::size_t>(icon->rand)]);
        icon->open_sponsored_link();
        EXPECT_EQ(opened().back(), settings.get_string("sponsored_privacy_address"));
    }
    app.set_reachable(true);
}

TEST_F(ViewsTest, StaticAdsAndPanelsRotateThroughTheirBuiltInEntries) {
    auto* ad = view<custom_ad_static>("Static", [&](custom_ad_static& v, Object& o) {
        v.icon = ref(child(o, "Icon")->add_component<Image>());
        v.game_name = ref(child(o, "Name")->add_component<Text>());
        v.game_images = {picture("a"), picture("b")};
        v.game_names = {"A", "B"};
        v.games_links = {"com.game.a", "com.game.b"};
    });
    // Either entry may be picked; the shown name tells which package must go with it.
    EXPECT_EQ(ad->pkg_id, "com.game." + std::string(ad->game_name->text == "A" ? "a" : "b"));
    ad->open_link();
    EXPECT_EQ(opened().back(), settings.get_string("android_store_prefix") + ad->pkg_id);

    std::vector<Object*> panels;
    view<custom_ad_panel>("Panels", [&](custom_ad_panel& v, Object& o) {
        for (int i = 0; i < 3; ++i) {
            panels.push_back(child(o, "Panel" + std::to_string(i)));
            v.panels.push_back(ref(panels.back()));
        }
    });
    // The first check comes before any frame, so one panel must already be visible right after
    // placing. Later checks make sure that a change never leaves two panels open, or none.
    for (int second = 0; second < 20; ++second) {
        EXPECT_EQ(
            std::count_if(panels.begin(), panels.end(), [](Object* p) { return p->active_self(); }),
            1);
        frames(60);
    }
}

TEST_F(ViewsTest, MoreGamesBeginsEverySceneWithTheFirstPanelAndStepsOnEachActivation) {
    std::vector<Object*> panels;
    auto make = [&] {
        // The second call must forget the first object's panels, or shown() would go on looking at
        // those.
        panels.clear();
        return view<more_games>("MoreGames", [&](more_games& v, Object& o) {
            for (int i = 0; i < 3; ++i) {
                panels.push_back(child(o, "Panel" + std::to_string(i)));
                v.games_panels.push_back(ref(panels.back()));
            }
        });
    };
    // Gives the lowest active index, or -1 when no panel is open.
    auto shown = [&] {
        for (int i = 0; i < 3; ++i)
            if (panels[static_cast<std::size_t>(i)]->active_self()) return i;
        return -1;
    };
    // The counter is run-wide and outlives a scene, so a leftover 2 would begin with the third
    // panel if the start did not reset it.
    engine->run_wide<more_games>().counter = 2;  // left by an earlier scene
    more_games* m = make();
    frame();  // the start
    EXPECT_EQ(shown(), 0);
    // Each activation moves on by one and wraps after the third panel: 0, then 1, 2, 0, 1.
    for (int expected : {1, 2, 0, 1}) {
        m->object().set_active(false);
        m->object().set_active(true);
        EXPECT_EQ(shown(), expected);
    }
    make();
    frame();
    // The loop left off at panel 1, so a 0 here again comes from the reset at the start.
    EXPECT_EQ(shown(), 0);
}

// ---- store buttons -----------------------------------------------------------------------------

TEST_F(ViewsTest, TopNewGamesOpensADownloadedGameElseThePublishersPage) {
    engine->run_wide<links>().more_games_link1 = "https://more.games/page";
    const struct {
        const char* name;
        const char* downloaded;  // every slot
        const char* opened;
    } cases[] = {
        {"nothing downloaded", "", "https://more.games/page"},
        {"a link to this game", kThisGame, "https://more.games/page"},
        {"a link to another game", kOtherGame, kOtherGame},
    };
    auto* button = view<Top_new_games>("TopNewGames");
    frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All slots get the same link, so the result does not depend on which one the button
        // picks.
        for (auto& link : data().top_new_games_links) link = c.downloaded;
        button->open_top_new_game();
        EXPECT_EQ(opened().back(), c.opened);
    }
    // An inactive ads object is not found by the button created next, which then has neither a
    // download nor the publisher's page to open.
    ads->set_active(false);
    auto* alone = view<Top_new_games>("Alone");
    frame();
    alone->open_top_new_game();
    // The three are the ones opened in the cases above, one for each.
    EXPECT_EQ(opened().size(), 3u);  // no ads object: nothing opens
}

TEST_F(ViewsTest, AdvertisedGamesOpenInTheStoreOfThePlatform) {
    const std::string android = settings.get_string("android_store_prefix") + "com.other.game";
    const std::string ios = settings.get_string("ios_store_prefix") + "com.other.game";
    // Windows and desktop use the Android store as a fallback, while amazon opens nothing at all.
    const struct {
        PlatformKind platform;
        std::vector<std::string> opened;
    } cases[] = {
        {PlatformKind::android, {android}}, {PlatformKind::windows, {android}},
        {PlatformKind::iphone, {ios}},      {PlatformKind::desktop, {android}},
        {PlatformKind::amazon, {}},
    };
    auto* button = view<open_adv_games>("Advert");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(platform_name(c.platform)));
        // Opened addresses add up over the cases, so just those added after this point are
        // compared.
        const auto before = opened().size();
        // Changed after the button was created: the store is chosen at the press, not at the
        // start.
        app.set_platform(c.platform);
        button->open_link("com.other.game");
        const auto all = opened();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
                  c.opened);
    }
}

}  // namespace
}  // namespace zd::test
