#include "ads/store_buttons.h"

#include "ads/ads_platform.h"
#include "ads/get_data_from_server.h"
#include "ads/house_ad_slots.h"
#include "ads/links.h"
#include "platform/services/app_services.h"

namespace zd {

void Top_new_games::describe(Describe<Top_new_games>& d) {
    d.ZD_FIELD(server_script)
        .ZD_FIELD(game_picture)
        .ZD_FIELD(shown_slot)
        .ZD_OP(open_top_new_game);
}

void Top_new_games::start() {
    // When this check fails the button's object is switched off and server_script is left as it
    // was.
    if (!ads::reachable(engine())) {
        object().set_active(false);
        return;
    }
    server_script = ref(ads::on_ads_object<Get_Data_From_Server>(engine()));
}

void Top_new_games::on_enable() {
    if (!picture_taken_) {
        if (RawImage* picture = game_picture.get()) builtin_picture_ = picture->texture;
        picture_taken_ = true;
    }
    start_sequence(rotation());
}

// Until the first downloaded picture arrives it looks again twice a second.
Sequence Top_new_games::rotation() {
    for (;;) {
        show_next_picture();
        co_await wait_seconds(shown_slot > 0 ? 3.0f : 0.5f);
    }
}

// The next slot after the shown one whose picture and link are both downloaded and point to
// another game; the built-in picture while there is none.
void Top_new_games::show_next_picture() {
    RawImage* picture = game_picture.get();
    Get_Data_From_Server* server = server_script.get();
    if (!picture) return;
    const int slots = server ? static_cast<int>(server->Inst_images.size()) - 1 : 0;
    for (int step = 1; step <= slots; ++step) {
        const int slot = (shown_slot + step - 1) % slots + 1;
        const std::string link = server->get_inst_link(slot);
        Asset<Picture> image = server->get_inst_image(slot);
        if (link.empty() || !image || !ads::links_elsewhere(link, server->my_package_id)) continue;
        shown_slot = slot;
        picture->texture = std::move(image);
        return;
    }
    shown_slot = 0;
    picture->texture = builtin_picture_;
}

void Top_new_games::open_top_new_game() {
    Get_Data_From_Server* server = server_script.get();
    if (!server) return;  // no ads object: nothing to open
    if (shown_slot > 0) {
        ads::open_address(engine(), server->get_inst_link(shown_slot));
        return;
    }
    const std::string link = server->get_me_random_inst_link();
    if (!link.empty() && ads::links_elsewhere(link, server->my_package_id))
        ads::open_address(engine(), link);
    else
        ads::open_address(engine(), engine().run_wide<links>().more_games_link1);
}

void open_adv_games::open_link(std::string pkg_id) {
    switch (ads::platform(engine())) {
        // The desktop game opens the same store page in the browser, as a Windows build does.
        case PlatformKind::android:
        case PlatformKind::windows:
        case PlatformKind::desktop:
            ads::open_android_store(engine(), pkg_id);
            break;
        case PlatformKind::iphone:
            ads::open_address(engine(), ads::setting(engine(), "ios_store_prefix") + pkg_id);
            break;
        default:
            break;
    }
}

}  // namespace zd
