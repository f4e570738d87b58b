/*
 * Follows one video from an empty screen to the skipped finish, with the overlay, the ad network
 * and the event system in a real engine. Time passes only through the frame helper, which moves
 * the network on and then lets the overlay draw the new state. The buttons are pressed as a player
 * would, and their effects are read back from the services and the listener.
 */
#include "platform/adnet/video_ad_overlay.h"

#include <gtest/gtest.h>

#include "app/all_types.h"
#include "platform/adnet/ad_network.h"
#include "platform/core/translator.h"
#include "platform/services/app_services.h"
#include "platform/ui/event_system.h"
#include "platform/ui/driver_ops.h"

namespace zd {
namespace {

// Translates one key and returns the others unchanged, so a label in French can only have come
// through the translator.
struct French : Translator {
    std::string translate(std::string_view key) override { return key == "SKIP" ? "PASSER" : std::string(key); }
};

struct Finishes : AdListener {
    std::vector<AdResult> results;
    void on_ad_finish(const std::string&, AdResult r) override { results.push_back(r); }
};

TEST(VideoAdOverlay, DrawsTheVideoOnScreenAndItsSkipButtonEndsIt) {
    register_all_types();
    AdNetworkOptions options;
    options.scripted = false;
    options.placements = {"video"};
    options.creatives = {{"Canyon Rally", "https://example.com/canyon", "icon", {"one", "two"}}};
    AdNetwork net(options);
    AppServices app;
    // Keeps the click on Install from opening a browser during the test; the address is still
    // recorded and checked below.
    app.set_open_in_browser(false);
    Finishes finishes;
    net.set_listener(&finishes);
    Engine engine;
    engine.set_service<AdNetwork>(&net);
    engine.set_service<AppServices>(&app);
    French french;
    engine.set_service<Translator>(&french);
    auto* events = engine.create_object("EventSystem")->add_component<EventSystem>();
    Object* overlay = engine.create_object("Overlay");
    overlay->add_component<VideoAdOverlay>();
    auto frame = [&](double seconds) {
        // The network goes first, so the overlay draws the state just reached; the other way round
        // each check would see the step before.
        net.poll(seconds);
        engine.frame(static_cast<float>(seconds));
    };
    Object* panel = overlay->find_child("VideoAd");
    Object* skip = overlay->find_child("VideoAd/Skip");
    ASSERT_TRUE(panel && skip);

    frame(0.1);
    EXPECT_FALSE(panel->active_self());
    net.initialize("1", false);
    frame(options.load_seconds);
    net.show("video");
    frame(1);
    EXPECT_TRUE(panel->active_self());
    EXPECT_FALSE(skip->active_self());
    auto text = [&](const char* path) {
        return std::get<ui::TextReading>(ui::ui_text(*overlay->find_child(path))).text;
    };
    EXPECT_EQ(text("VideoAd/Countdown"), "9");
    EXPECT_EQ(text("VideoAd/Bar/Name"), "Canyon Rally") << "the game it shows";
    EXPECT_EQ(ui::ui_click(*overlay->find_child("VideoAd/Bar/Install")), std::nullopt);
    EXPECT_EQ(app.opened_urls(), std::vector<std::string>{"https://example.com/canyon"});
    auto* screen = overlay->find_child("VideoAd/Screen")->get_component<RawImage>();
    // A copy, since the frame below changes the component's own rectangle.
    const Vec4 before = screen->uv_rect;
    frame(0.5);
    EXPECT_NE(screen->uv_rect, before) << "the picture pans";
    frame(VideoAdOverlay::kPictureSeconds);
    EXPECT_EQ(screen->texture.name, "two") << "and the next one comes";
    // The video must still be playing here: the 1.5 seconds so far, one picture's time and the
    // skip delay together have to stay below its length, or it would finish by itself.
    frame(options.skip_after_seconds);
    ASSERT_TRUE(skip->active_self());
    EXPECT_EQ(text("VideoAd/Skip/Label"), "PASSER") << "in the player's language";
    EXPECT_EQ(events->selected(), skip) << "the focus moves from INSTALL to SKIP as it appears";
    EXPECT_EQ(ui::ui_click(*skip), std::nullopt);
    // The click ends the video in the network; the overlay takes its panel away on the next frame.
    frame(0.1);
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(finishes.results, std::vector<AdResult>{AdResult::skipped});
}

}  // namespace
}  // namespace zd
