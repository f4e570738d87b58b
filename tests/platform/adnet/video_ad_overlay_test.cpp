#include "platform/adnet/video_ad_overlay.h"

#include <gtest/gtest.h>

#include "app/all_types.h"
#include "platform/adnet/ad_network.h"
#include "platform/ui/driver_ops.h"

namespace zd {
namespace {

struct Finishes : AdListener {
    std::vector<AdResult> results;
    void on_ad_finish(const std::string&, AdResult r) override { results.push_back(r); }
};

TEST(VideoAdOverlay, DrawsTheVideoOnScreenAndItsSkipButtonEndsIt) {
    register_all_types();
    AdNetworkOptions options;
    options.scripted = false;
    options.placements = {"video"};
    AdNetwork net(options);
    Finishes finishes;
    net.set_listener(&finishes);
    Engine engine;
    engine.set_service<AdNetwork>(&net);
    Object* overlay = engine.create_object("Overlay");
    overlay->add_component<VideoAdOverlay>();
    auto frame = [&](double seconds) {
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
    EXPECT_EQ(
        std::get<ui::TextReading>(ui::ui_text(*overlay->find_child("VideoAd/Countdown"))).text,
        "9 s");
    frame(options.skip_after_seconds);
    ASSERT_TRUE(skip->active_self());
    EXPECT_EQ(ui::ui_click(*skip), std::nullopt);
    frame(0.1);
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(finishes.results, std::vector<AdResult>{AdResult::skipped});
}

}  // namespace
}  // namespace zd
