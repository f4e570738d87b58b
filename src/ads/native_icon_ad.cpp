/*
 * Rotates an icon and a game name through five slots at random. Activation switches the object off
 * when the ads are not reachable; otherwise it merges the downloaded games into the view's own
 * lists and starts the rotation. The slot drawn last stays in rand, which decides the link a tap
 * opens.
 */
#include "ads/native_icon_ad.h"

#include "ads/ads_platform.h"
#include "ads/get_data_from_server.h"
#include "ads/house_ad_slots.h"

namespace zd {

void native_icon_ad::describe(Describe<native_icon_ad>& d) {
    d.ZD_FIELD(server_games_off)
        .ZD_FIELD(icon)
        .ZD_FIELD(game_name)
        .ZD_FIELD(game_images)
        .ZD_FIELD(game_names)
        .ZD_FIELD(games_links)
        .ZD_FIELD(server_script)
        .ZD_FIELD(rand)
        .ZD_OP(open_link)
        .ZD_OP(open_sponsored_link);
}

void native_icon_ad::on_enable() {
    if (!ads::reachable(engine())) {
        object().set_active(false);
        return;
    }
    server_script = ref(ads::on_ads_object<Get_Data_From_Server>(engine()));
    Get_Data_From_Server* server = server_script.get();
    if (server && !server_games_off) {
        // Copies what has arrived by now; the game requested just below reaches these lists at a
        // later activation.
        ads::take_over_native_games(*server, server->my_package_id,
                                    {game_images, game_names, games_links});
        start_sequence(server->CallToDownloadNativeLinksAndNativeImages(1));
    }
    start_sequence(rotation());
}

Sequence native_icon_ad::rotation() {
    for (;;) {
        // Both ends are included, so slot 0 is not drawn; the same slot can come up twice in a
        // row.
        rand = engine().random().int_inclusive(1, 5);
        RawImage* picture = icon.get();
        Text* name = game_name.get();
        if (picture && name) {
            // A list shorter than the drawn slot yields an empty picture, not a read past its end.
            picture->texture = ads::entry(game_images, rand);
            name->text = ads::entry(game_names, rand);
        } else {
            ads::dev_log(engine(), "Icon or game name " + object().name() + " is not assigned");
        }
        co_await wait_seconds(3);
    }
}

void native_icon_ad::open_link() {
    ads::open_address(engine(), ads::entry(games_links, rand));
}

void native_icon_ad::open_sponsored_link() {
    ads::open_sponsored_privacy(engine());
}

}  // namespace zd
