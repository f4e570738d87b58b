#pragma once
// The cross-promotion data of the run: at creation it downloads the interstitial pictures and
// links, the native (icon) games and the top-new-games links from one of the publisher's two
// cross-promotion servers, keeps them in memory for the whole run and fetches more on demand.
// It also looks up the player's country and holds the account code that prefixes every
// analytics event name. It tags its object "ads_obj" and keeps it across scene loads.
//
// Slots are numbered from 1; slot 0 of every array stays empty.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/ports/promo_account.h"
#include "platform/core/engine.h"
#include "platform/ui/picture.h"

namespace zd {

enum class account_type { local_account, global_account };
enum class screen_type { landscape, potrait };

template <>
struct EnumNames<account_type> {
    static constexpr std::array<std::string_view, 2> names{"local_account", "global_account"};
};
template <>
struct EnumNames<screen_type> {
    static constexpr std::array<std::string_view, 2> names{"landscape", "potrait"};
};

class Get_Data_From_Server : public Behaviour, public PromoAccount {
    ZD_COMPONENT(Get_Data_From_Server, Behaviour)
public:
    static void describe(Describe<Get_Data_From_Server>& d);

    // Scene data.
    int account_is = 0;  // publisher account, a row of the "promo_accounts" table (0 to 38)
    account_type account_nature_is = account_type::local_account;  // replaced by the account's
    screen_type screen_type_is = screen_type::landscape;
    int how_many_inst_games_have_to_fetch = 4;
    int total_inst_ads = 8;
    int total_native_ads = 5;
    int how_many_native_games_have_to_fetch = 5;

    // Working data, for the run.
    std::string my_package_id;
    std::string account_name_is;
    std::string inst_images_account_string;    // next interstitial picture
    std::string inst_links_account_string;     // interstitial list
    std::string native_links_account_string;   // native list
    std::string native_images_account_string;  // last icon requested
    std::vector<Asset<Picture>> Inst_images;
    std::vector<std::string> inst_links;
    std::vector<std::string> top_new_games_links;
    std::vector<std::string> native_game_id, native_game_id_part1, native_game_id_part2;
    std::vector<std::string> native_links, native_names;
    std::vector<Asset<Picture>> native_images;
    int NativeGamesDownloaded = 1;           // 1 + icons downloaded
    int dummy_inst_var = 0;                  // interstitial list slots filled
    struct RunWide {               // one set per run: engine().run_wide<Get_Data_From_Server>()
        int inst_random_no = 0;    // interstitial picture last requested
        int inst_counter = 0;      // interstitial pictures downloaded
        int native_random_no = 0;  // slot of the native game being fetched
    };

    // Read by the views.
    std::string get_inst_link(int i) const;      // "" when none
    Asset<Picture> get_inst_image(int i) const;  // empty when none
    std::string get_me_random_inst_link();       // "" when none
    void check_more_inst_images() override;
    std::string account_code() const override { return account_name_is; }
    // Fetches up to `count` more native games; the caller owns the sequence.
    Sequence CallToDownloadNativeLinksAndNativeImages(int count);

    void awake() override;

private:
    void apply_addresses();
    std::string base_address() const;
    Sequence download_inst_image(std::string url);
    Sequence download_inst_links();
    Sequence download_top_new_games();
    Sequence download_native_list();
    Sequence download_icon(int slot);
    void start_inst_image_download();
};

}  // namespace zd
