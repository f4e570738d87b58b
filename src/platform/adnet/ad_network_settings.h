#pragma once
// The network's set-up from the deployment settings: the five placements registered for the
// game ("ad_placement_..."), which load in a windowed run.

#include "platform/adnet/ad_network.h"

namespace zd {

class Settings;

// The placement settings, in the order of the game's placements.
inline constexpr const char* kAdPlacementSettings[] = {
    "ad_placement_main_menu", "ad_placement_level_start", "ad_placement_game_end",
    "ad_placement_reward_level_end", "ad_placement_reward_not_enough_coins"};

AdNetworkOptions ad_network_options(const Settings& settings, bool scripted);

}  // namespace zd
