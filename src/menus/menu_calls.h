#pragma once
// What the menu components share: the button sounds on the main camera, labels, prices read
// from labels, the run-wide links, quitting, and the calls that reach other subsystems by
// their design names. A missing object, component or service skips the step.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace zd {
class Text;
class play_btn_Sound;
}

namespace zd::menus {

// The button-sound player on the main camera's object, or an empty reference.
Ref<play_btn_Sound> find_button_sound(Engine& engine);
// Plays one of its sounds (&play_btn_Sound::Click...) when there is a player.
void play(const Ref<play_btn_Sound>& player, void (play_btn_Sound::*sound)());
// The message "Click" to the main camera; nothing happens when nobody hears it.
void click(Engine& engine);

Text* text_of(Object* object);
void set_text(Object* object, const std::string& text);
void set_text(const Ref<Text>& label, const std::string& text);
std::string text(Object* object);
// A price or count as a label shows it: optional spaces around a plain decimal number.
std::optional<int> parse_number(std::string_view text);

// The parts of a line (translated texts, names, separators such as ": ") joined in reading
// order. Arabic comes from the translator shaped, in visual order, so a line holding it is put
// together right to left (the separators turned around).
std::string reading_order(std::vector<std::string> parts);

// Pays `price` from the saved coins when they suffice; false, and nothing changes, otherwise.
bool spend_coins(const Engine& engine, int price);

void set_active(const Ref<Object>& object, bool active);
// Shows exactly entry `index` of the list (when it has one) and hides the others.
void show_only(const std::vector<Ref<Object>>& list, int index);

// A run-wide text of another subsystem by its design names ("links", "rate_us_link").
std::string run_wide_text(const Engine& engine, std::string_view type, std::string_view field);
// Opens one of the run-wide addresses of the link settings ("rate_us_link",
// "more_games_link", "more_games_link1", "privacy_link").
void open_link(Engine& engine, std::string_view field);
void quit(Engine& engine);
bool dev_build(Engine& engine);
bool on_android(Engine& engine);

}  // namespace zd::menus
