#pragma once
// What the local network's videos show: the publisher's own games, read from the promo folder
// of the assets (native/NAME.html holds "store address,name" beside its icon NAME.jpg; the
// pictures of inst/ whose address in inst/inst_links.html is that game's play in turn).

#include <filesystem>
#include <string>
#include <vector>

namespace zd {

struct AdCreative {
    std::string name;                   // the game's name
    std::string store_url;              // where the install button leads
    std::string icon;                   // picture assets
    std::vector<std::string> pictures;
};

// Games whose entry cannot be read are left out; a missing folder gives none. Asset names are
// `asset_prefix` followed by the file's path inside `folder`.
std::vector<AdCreative> read_ad_creatives(const std::filesystem::path& folder,
                                          const std::string& asset_prefix);

}  // namespace zd
