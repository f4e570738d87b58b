#pragma once
// The store and web addresses the game's buttons open (rate the game, more games, privacy),
// as class-wide values for the whole run, filled for the store the build is made for. The
// second more-games address may be replaced by a download (remote_more_games*).
//
// The per-store addresses are deployment values: a field left empty in the scene data takes
// the deployment setting, and the store of the build follows the "build_store" setting.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace zd {

enum class game_for { android, amazon };

template <>
struct EnumNames<game_for> {
    static constexpr std::array<std::string_view, 2> names{"android", "amazon"};
};

class links : public Behaviour {
    ZD_COMPONENT(links, Behaviour)
public:
    static void describe(Describe<links>& d);

    game_for plate_form = game_for::android;
    std::string android_app_link;    // this game's Android store page
    std::string android_more_games;  // the publisher's page in the Android store
    std::string ios_rate_app;        // this game's numeric iOS app identifier
    std::string ios_more_app;        // the publisher's numeric iOS identifier
    std::string amazon_app_link;
    std::string amazon_more_games;

    struct RunWide {  // one set per run: engine().run_wide<links>()
        std::string rate_us_link;
        std::string more_games_link;
        std::string more_games_link1;
        std::string privacy_link;
    };

    void awake() override;
    void start() override { set_addresses(false); }

private:
    void take_deployment_values();
    void set_addresses(bool creation);
};

}  // namespace zd
