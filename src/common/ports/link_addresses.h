#pragma once
// The store and web addresses of this build, set for the run by the link settings on the boot
// scene (ads/links.h) and opened by the menus and the race HUD: engine.run_wide<LinkAddresses>().

#include <string>

namespace zd {

struct LinkAddresses {
    std::string rate_us_link;
    std::string more_games_link;
    std::string more_games_link1;
    std::string privacy_link;
};

}  // namespace zd
