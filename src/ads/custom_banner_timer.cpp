/*
 * Runs the house banner as a looping sequence that shows a random game, waits and picks again. The
 * ad manager's run-wide events start and stop the loop while this view is enabled. Picture, name
 * and link lists share one index, kept in rand, so a tap opens the link of the game on display.
 * When the network is unreachable, a request to show closes the banner instead.
 */
#include "ads/custom_banner_timer.h"

#include "ads/ad_manager.h"
#include "ads/ads_platform.h"
#include "ads/get_data_from_server.h"
#include "ads/house_ad_slots.h"

namespace zd {
namespace {

constexpr double kRotationSeconds = 3;
constexpr const char* kNoBanner = "Banner obj not assigned";

}  // namespace

void custom_banner_timer::describe(Describe<custom_banner_timer>& d) {
    d.ZD_FIELD(banner_obj)
        .ZD_FIELD(icon)
        .ZD_FIELD(game_name)
        .ZD_FIELD(game_images)
        .ZD_FIELD(game_names)
        .ZD_FIELD(games_links)
        .ZD_FIELD(rand)
        .ZD_FIELD(server_script)
        .ZD_FIELD(ads_obj)
        .ZD_OP(on_btn_banner)
        .ZD_OP(close_btn_banner)
        .ZD_OP(open_link);
}

void custom_banner_timer::awake() {
    object().set_tag("custom_banner_timer");
    ads_obj = ref(ads::ads_object(engine()));
}

void custom_banner_timer::on_enable() {
    auto& run = engine().run_wide<AdManager>();
    if (!ads_obj) ads_obj = ref(ads::ads_object(engine()));
    Object* ads = ads_obj.get();
    // Looked up on each enable, after the ads object, so a downloader that was missing earlier can
    // still be found.
    server_script = ref(ads ? ads->get_component<Get_Data_From_Server>() : nullptr);
    show_subscription = run.On_Show_Custom_Banner.subscribe([this] { on_btn_banner(); });
    hide_subscription = run.On_Hide_Custom_Banner.subscribe([this] { close_btn_banner(); });
    // Downloaded games are handed over here on enabling and not on each turn of the rotation.
    if (const Get_Data_From_Server* server = server_script.get())
        ads::take_over_native_games(*server, server->my_package_id,
                                    {game_images, game_names, games_links});
}

void custom_banner_timer::on_disable() {
    auto& run = engine().run_wide<AdManager>();
    // The subscribed functions hold a pointer to this view, so the tokens must be given back when
    // it is disabled.
    run.On_Show_Custom_Banner.unsubscribe(show_subscription);
    run.On_Hide_Custom_Banner.unsubscribe(hide_subscription);
}

void custom_banner_timer::start() {
    if (!ads::reachable(engine())) close_btn_banner();
}

// A show while the rotation runs starts it again at once with a new game.
void custom_banner_timer::on_btn_banner() {
    if (!ads::reachable(engine())) {
        close_btn_banner();
        return;
    }
    // Without this stop, a second show would leave two rotations running side by side, both
    // writing rand and the picture.
    stop_sequences();
    start_sequence(rotation());
}

Sequence custom_banner_timer::rotation() {
    for (;;) {
        // Fetched anew on each turn, since the object may have gone during the wait; the sequence
        // then ends.
        Object* banner = banner_obj.get();
        if (!banner) {
            ads::dev_log(engine(), kNoBanner);
            co_return;
        }
        banner->set_active(true);
        // Slot 0 is never drawn, and the same slot may be drawn twice in a row.
        rand = engine().random().int_inclusive(1, 5);
        if (RawImage* picture = icon.get()) picture->texture = ads::entry(game_images, rand);
        if (Text* name = game_name.get()) name->text = ads::entry(game_names, rand);
        co_await wait_seconds(kRotationSeconds);
    }
}

void custom_banner_timer::close_btn_banner() {
    // Stopping comes first, because a running rotation would switch the banner on again at its
    // next turn.
    stop_sequences();
    if (Object* banner = banner_obj.get())
        banner->set_active(false);
    else
        ads::dev_log(engine(), kNoBanner);
}

void custom_banner_timer::open_link() {
    ads::open_address(engine(), ads::entry(games_links, rand));
}

}  // namespace zd
