#pragma once
// What the menu components share: the button sounds on the main camera, labels, prices read
// from labels, the run's links and quitting. A missing object, component or service skips
// the step.

#include <optional>
#include <string>
#include <string_view>

#include "common/ports/link_addresses.h"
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

// Opens one of the run's addresses of the link settings (&LinkAddresses::rate_us_link...).
void open_link(Engine& engine, std::string LinkAddresses::*address_of);
void quit(Engine& engine);
bool dev_build(Engine& engine);
bool on_android(Engine& engine);

}  // namespace zd::menus
