/*
 * Enters the component types of the ads and cross-promotion code in the shared type registry, one
 * call per type. A new component needs its header included above as well as a line in the function
 * below.
 */
#include "ads/register.h"

#include "ads/ad_manager.h"
#include "ads/ads_count_analytics.h"
#include "ads/banner_handler_script.h"
#include "ads/can_enable.h"
#include "ads/custom_banner.h"
#include "ads/custom_banner_timer.h"
#include "ads/custom_interstitial.h"
#include "ads/full_screen_ad_pause.h"
#include "ads/geo_data.h"
#include "ads/get_data_from_server.h"
#include "ads/links.h"
#include "ads/more_games.h"
#include "ads/native_icon_ad.h"
#include "ads/release_gate.h"
#include "ads/remote_more_games.h"
#include "ads/reward_coins.h"
#include "ads/reward_video_interface.h"
#include "ads/rotating_ads.h"
#include "ads/store_buttons.h"
#include "ads/timer_counter.h"
#include "ads/vidora_ads.h"

namespace zd {

void register_ads_types() {
    auto& r = TypeRegistry::instance();
    r.add<AdManager>();
    r.add<VidoraAds>();
    r.add<FullScreenAdPause>();
    r.add<Ads_Count_Analytics>();
    // The two release gates share one template but are separate types, each with its own run-wide
    // flag, so each needs its own entry.
    r.add<read_date>();
    r.add<read_date_starter>();
    r.add<can_enable>();
    r.add<BannerHandlerScript>();
    r.add<reward_video_interface>();
    r.add<reward_coins>();
    r.add<Get_Data_From_Server>();
    r.add<GeoData>();
    r.add<links>();
    r.add<remote_more_games_global>();
    r.add<remote_more_games>();
    r.add<Custom_Interstitial>();
    r.add<custom_banner_timer>();
    r.add<native_icon_ad>();
    r.add<custom_ad_static>();
    r.add<custom_ad_panel>();
    r.add<custom_banner>();
    r.add<Top_new_games>();
    r.add<more_games>();
    // more_games looks for this component on its own object to open a tapped game; without it the
    // tap does nothing.
    r.add<open_adv_games>();
    r.add<timer_counter>();
}

}  // namespace zd
