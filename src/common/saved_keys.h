#pragma once
// Every key of the saved state, named once. The names are the file format: a saved game from
// any earlier build keeps its progress, so never rename one.
//
// Keys made from a number are made here too. One takes part of its name from scene data: the
// upgrade levels, whose stat names come from the upgrade buttons of the car screen.

#include <string>
#include <string_view>

namespace zd::saved {

// Progress and money.
inline constexpr char total_coins[] = "total_coins";
inline constexpr char levels_unlocked[] = "levels_unlocked";
inline constexpr char level_start_count[] = "level_start_count";
inline constexpr char level_revive[] = "level_revive";
inline constexpr char video_watched[] = "video_watched";
inline constexpr char weapon_sel_1[] = "weapon_sel_1";  // the selected car
inline constexpr char armour_selected[] = "armour_selected";
inline constexpr char TankExplosives[] = "TankExplosives";
inline constexpr char saved_missiles[] = "saved_missiles";
inline constexpr char tut[] = "tut";
inline constexpr char Playing_first_time[] = "Playing_first_time";
inline constexpr char firstTimeGmaeOn[] = "firstTimeGmaeOn";

// Race items the player owns.
inline constexpr char air_strike_count[] = "air_strike_count";
inline constexpr char medic_pack_count[] = "medic_pack_count";
inline constexpr char grenade_count[] = "grenade_count";
inline constexpr char rocket_count[] = "rocket_count";
inline constexpr char shield_count[] = "shield_count";

// Settings.
inline constexpr char control_type[] = "control_type";
inline constexpr char sound_value[] = "sound_value";
inline constexpr char music_value[] = "music_value";
inline constexpr char sen_value[] = "sen_value";
inline constexpr char language_selected[] = "language_selected";
inline constexpr char show_fps[] = "show_fps";
inline constexpr char ghost_off[] = "ghost_off";
inline constexpr char fake_loading_time_factor[] = "fake_loading_time_factor";
inline constexpr char level_end_total_fps[] = "level_end_total_fps";

// Rating, sharing, consent.
inline constexpr char yes_no_rate_us[] = "yes_no_rate_us";
inline constexpr char rate_us_pressed[] = "rate_us_pressed";
inline constexpr char like_game[] = "like_game";
inline constexpr char share_us_propmt[] = "share_us_propmt";
inline constexpr char PlayerConsent[] = "PlayerConsent";
inline constexpr char consent[] = "consent";
inline constexpr char consent_taken_or_not[] = "consent_taken_or_not";

// The release gate and the player's country.
inline constexpr char dev_rel[] = "dev_rel";
inline constexpr char which_country[] = "which_country";

// The ads shown, per network (counted by ads/ads_count_analytics.cpp).
inline constexpr char Admob_ad_count[] = "Admob_ad_count";
inline constexpr char Vidora_ad_count[] = "Vidora_ad_count";
inline constexpr char Home_ad_count[] = "Home_ad_count";
inline constexpr char Reward_ad_count[] = "Reward_ad_count";

// The stars won per level, one string per 30 levels.
inline constexpr const char* star_strings[] = {"stars_value1", "stars_value2", "stars_value3"};

// Numbered keys.
inline std::string level_fail_count(int level) {  // "level_no_3_fail_count"
    return "level_no_" + std::to_string(level) + "_fail_count";
}
inline std::string character_unlocked(int number) {  // "characters_unlocked_2"
    return "characters_unlocked_" + std::to_string(number);
}
inline std::string car_owned(int car) {  // "weapons_unlocked_2"
    return "weapons_unlocked_" + std::to_string(car);
}
inline std::string car_upgrade(int car, std::string_view stat) {  // "weapon_2_damage"
    return "weapon_" + std::to_string(car) + "_" + std::string(stat);
}
inline std::string best_time(int level) {
    return "best_time_" + std::to_string(level);
}
inline std::string best_medal(int level) {
    return "best_medal_" + std::to_string(level);
}

}  // namespace zd::saved
