// The shipped templates over the shipped offline cross-promotion folder, as the running game
// uses them: every house ad shows the folder's pictures and opens store addresses.

#include <gtest/gtest.h>

#include <fstream>

#include "ads/ads_fixture.h"
#include "ads/custom_banner_timer.h"
#include "ads/custom_interstitial.h"
#include "ads/links.h"
#include "ads/native_icon_ad.h"
#include "app/all_types.h"
#include "platform/base/paths.h"
#include "platform/core/content.h"
#include "platform/ui/driver_ops.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// Compared as a prefix, so any game of this publisher passes while a store page of another one
// fails.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.zendrift.";

class TemplatesTest : public AdsTest {
protected:
    void SetUp() override {
        // Each file becomes a template named after its stem, so ads_object.json would be
        // registered as "ads/ads_object". A new file in the folder is picked up without a change
        // here.
        const fs::path dir = assets_dir() / "templates" / "ads";
        for (const auto& file : fs::directory_iterator(dir)) {
            std::ifstream in(file.path());
            const Value json = Value::parse(in);
            const std::string name = "ads/" + file.path().stem().string();
            engine->content().add_template(name,
                                           engine->content().parse_object(json, file.path(), ""));
        }
    }
    // Takes the full name including the "ads/" prefix that SetUp() adds.
    Object* instance(const char* name) { return engine->instantiate(TemplateRef{name}); }
};

TEST_F(TemplatesTest, EveryTemplateIsValidSceneData) {
    // Validation reports by throwing, and covers the templates registered by SetUp().
    EXPECT_NO_THROW(engine->content().validate());
}

TEST_F(TemplatesTest, HouseAdsShowTheOfflineFolderAndOpenStorePages) {
    ads = instance("ads/ads_object");
    ASSERT_EQ(engine->find_with_tag("ads_obj"), ads);
    auto& data = *ads->get_component<Get_Data_From_Server>();
    // The pictures arrive over several frames. The views below copy what is there when they are
    // created, so they must not be built before this point.
    ASSERT_TRUE(run_until([&] { return data.NativeGamesDownloaded == 3; }));
    ASSERT_TRUE(data.get_inst_image(1));
    EXPECT_EQ(engine->run_wide<links>().more_games_link1,
              settings.get_string("android_more_games_address"));

    // Both views exist and have started before the interstitial is requested; they react to the
    // manager's events and would miss one raised earlier.
    Object* interstitial = instance("ads/custom_interstitial");
    Object* banner = instance("ads/custom_banner_timer");
    frame();
    auto& manager = *ads->get_component<AdManager>();
    manager.InitializeAds();
    manager.ShowInterstitial(INTERSTITIALTYPE::LevelStartInterstitial, false);  // no network video

    Object* picture = interstitial->find_child("Picture");
    ASSERT_TRUE(picture->active_self());
    const auto shown = std::get<ui::ImageReading>(ui::ui_image(*picture));
    EXPECT_EQ(shown.texture, data.get_inst_image(1).name);
    // The folder in the name proves a downloaded picture, not one built into the template.
    EXPECT_NE(shown.texture->find("/promo/inst/"), std::string::npos);
    EXPECT_EQ(ui::ui_click(*picture), std::nullopt);  // the picture opens its game
    // Picture and link have to come from the same slot, otherwise the click would open a different
    // game from the one shown.
    EXPECT_EQ(opened().back(), data.get_inst_link(1));
    EXPECT_EQ(opened().back().rfind(kStorePage, 0), 0u);
    EXPECT_FALSE(picture->active_self());
    // One showing gives one event; the click adds none.
    EXPECT_EQ(events_named("zd00_For_Home").size(), 1u);

    Object* bar = banner->find_child("Banner");
    // No banner was requested by this test, so a visible one can only result from the interstitial
    // closing.
    ASSERT_TRUE(bar->active_self());  // closing asked for the banner
    auto& rotation = *banner->get_component<custom_banner_timer>();
    EXPECT_NE(rotation.game_images[1].name.find("/promo/native/"), std::string::npos);
    EXPECT_EQ(ui::ui_click(*bar), std::nullopt);
    EXPECT_EQ(opened().back().rfind(kStorePage, 0), 0u);

    Object* icon = instance("ads/native_icon_ad");
    // Creating the icon triggers another download, which takes the count from 3 to 4.
    ASSERT_TRUE(run_until([&] { return data.NativeGamesDownloaded == 4; }));  // one more
    EXPECT_EQ(icon->get_component<native_icon_ad>()->game_names[1], "Canyon Rally");
    EXPECT_EQ(ui::ui_click(*icon->find_child("Sponsored")), std::nullopt);
    // The small label leads to the privacy page, not to the advertised game.
    EXPECT_EQ(opened().back(), settings.get_string("sponsored_privacy_address"));
}

}  // namespace
}  // namespace zd::test
