#include "ads/store_buttons.h"

#include "ads/ads_platform.h"
#include "ads/get_data_from_server.h"
#include "ads/house_ad_slots.h"
#include "ads/links.h"
#include "platform/services/app_services.h"

namespace zd {

void Top_new_games::describe(Describe<Top_new_games>& d) {
    d.ZD_FIELD(server_script)
        .ZD_OP(open_top_new_game);
}

void Top_new_games::start() {
    if (!ads::reachable(engine())) {
        object().set_active(false);
        return;
    }
    server_script = ref(ads::on_ads_object<Get_Data_From_Server>(engine()));
}

void Top_new_games::open_top_new_game() {
    Get_Data_From_Server* server = server_script.get();
    if (!server) return;  // no ads object: nothing to open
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
