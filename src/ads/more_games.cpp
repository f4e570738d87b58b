/*
 * Shows one panel at a time and swaps its built-in icon and name for those of a downloaded game.
 * Activation advances a run-wide counter and starts a loop that retries the swap every second.
 * Both paths end in take_over_download(), which also records the package that open_link() prefers
 * to the built-in one.
 */
#include "ads/more_games.h"

#include "ads/ads_platform.h"
#include "ads/get_data_from_server.h"
#include "ads/house_ad_slots.h"
#include "ads/promo_text.h"
#include "ads/store_buttons.h"

namespace zd {

void more_games::describe(Describe<more_games>& d) {
    d.ZD_FIELD(games_panels)
        .ZD_FIELD(panel_icons)
        .ZD_FIELD(panel_names)
        .ZD_FIELD(games_links)
        .ZD_FIELD(server_script)
        .ZD_FIELD(shown)
        .ZD_RUN_WIDE(counter)
        .ZD_OP(open_link);
}

void more_games::on_enable() {
    auto& run = engine().run_wide<more_games>();
    // With three panels the counter runs 0, 1, 2 and a stored 3 wraps to 0. The check precedes the
    // use because the counter outlives this object and the next list may be shorter.
    if (run.counter >= static_cast<int>(games_panels.size())) run.counter = 0;
    show(run.counter);
    ++run.counter;
    start_sequence(watch_downloads());
}

void more_games::start() {
    show(0);
    // Panel 0 is on screen now, so the next activation continues with panel 1.
    engine().run_wide<more_games>().counter = 1;
}

void more_games::show(int panel) {
    shown = panel;
    ads::show_only(games_panels, panel);
    take_over_download(panel);
}

// The icons arrive while the menu is on screen: the shown panel looks for its game every second.
// (Its name label puts the built-in name back on each activation, so the take-over is repeated.)
Sequence more_games::watch_downloads() {
    for (;;) {
        co_await wait_seconds(1);
        take_over_download(shown);
    }
}

void more_games::take_over_download(int panel) {
    if (!server_script) server_script = ref(ads::on_ads_object<Get_Data_From_Server>(engine()));
    const Get_Data_From_Server* server = server_script.get();
    if (!server) return;
    // Panels count from 0 and server slots from 1: panel 0 reads slot 1.
    const int slot = panel + 1;
    Asset<Picture> icon = ads::entry(server->native_images, slot);
    const std::string link = ads::entry(server->native_links, slot);
    // Leaves before anything is changed, so the panel keeps its current icon, name and package
    // together.
    if (!icon || !ads::links_elsewhere(link, server->my_package_id)) return;
    ads::put(taken_over_, panel, promo::package_part(link));
    if (RawImage* picture = ads::entry(panel_icons, panel).get()) picture->texture = std::move(icon);
    if (Text* name = ads::entry(panel_names, panel).get())
        name->text = ads::entry(server->native_names, slot);
}

void more_games::open_link() {
    std::string package = ads::entry(taken_over_, shown);
    // entry() gives "" for a panel never taken over, even when taken_over_ is shorter than the
    // panel list.
    if (package.empty()) package = ads::entry(games_links, shown);
    if (auto* opener = object().get_component<open_adv_games>()) opener->open_link(package);
}

}  // namespace zd
