#pragma once
// The HUD's calls into components of other subsystems that it reaches by their design names
// (the ad manager, the link settings, the share action, the rate prompt, the value labels and
// the level-complete report). A missing object, component or operation skips the call.

#include <string_view>

#include "platform/core/engine.h"

namespace zd::peers {

// The ad manager on the ads object: banners and interstitials by placement name.
void show_banner(Object* ads, std::string_view placement);
void hide_banner(Object* ads);
void show_interstitial(Object* ads, std::string_view placement, bool date_check);

// Opens one of the addresses of the link settings in the browser or store.
enum class Link { more_games, privacy, rate };
void open_link(Engine& engine, Link link);

// Asks the scene's share action to share the game.
void share_game(Engine& engine);
// The rate prompt's own flow, when the scene has one.
void rate_prompt(Engine& engine);
// Every value label of the scene shows its saved value again.
void refresh_value_labels(Engine& engine);
// Sends a named message whose one argument is an object (a panel to return to...).
void send_with_object(Object& target, std::string_view op, Object* argument);
// Reports the completion of a level, when the panel carries the report.
void report_level_complete(Object* panel, int level);

}  // namespace zd::peers
