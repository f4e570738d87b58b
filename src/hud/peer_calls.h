#pragma once
// The HUD's calls into components of other subsystems, through the ports they offer
// (common/ports): the share action, the rate prompt, the value labels, a panel's return panel and
// the level-complete report; and the link settings' addresses. A missing object or component
// skips the call.

#include <string_view>

#include "platform/core/engine.h"

namespace zd::peers {

// Opens one of the addresses of the link settings in the browser or store.
enum class Link { more_games, privacy, rate };
void open_link(Engine& engine, Link link);

// Asks the scene's share action to share the game.
void share_game(Engine& engine);
// The rate prompt's own flow, when the scene has one.
void rate_prompt(Engine& engine);
// Every value label of the scene shows its saved value again.
void refresh_value_labels(Engine& engine);
// Tells the panels on an active object which panel to restore when they close.
void set_return_panel(Object& target, Object* panel);
// Reports the completion of a level, when the panel carries the report.
void report_level_complete(Object* panel, int level);

}  // namespace zd::peers
