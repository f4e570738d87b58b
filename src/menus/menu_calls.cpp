/*
 * Gives the menu components small functions that keep no state of their own and can be called in
 * any order. Each lookup of an object, component or service happens at the call, and when nothing
 * is found the action is skipped or an empty or false result comes back. That is why callers can
 * chain them without null checks. Lasting effects go through the saved values, the objects passed
 * in or the services.
 */
#include "menus/menu_calls.h"

#include <algorithm>
#include <charconv>

#include "audio/play_btn_sound.h"
#include "common/calls.h"
#include "common/open_address.h"
#include "common/prefs.h"
#include "platform/services/app_services.h"
#include "platform/ui/text.h"

namespace zd::menus {

Ref<play_btn_Sound> find_button_sound(Engine& engine) {
    Object* camera = engine.find_with_tag("MainCamera");
    return ref(camera ? camera->get_component<play_btn_Sound>() : nullptr);
}

void play(const Ref<play_btn_Sound>& player, void (play_btn_Sound::*sound)()) {
    // The method pointer itself is not checked, so callers must pass a real one.
    if (play_btn_Sound* p = player.get()) (p->*sound)();
}

void click(Engine& engine) {
    // Sent as a message, so unlike play() it needs no player reference looked up beforehand.
    if (Object* camera = engine.find_with_tag("MainCamera")) camera->send_message("Click");
}

// Accepts null, which lets set_text and text take the result of a failed lookup directly.
Text* text_of(Object* object) {
    return object ? object->get_component<Text>() : nullptr;
}

void set_text(Object* object, const std::string& text) {
    if (Text* t = text_of(object)) t->text = text;
}

void set_text(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

std::string text(Object* object) {
    Text* t = text_of(object);
    return t ? t->text : std::string();
}

// Turns " 250 " into 250 and "-5" into -5, while "1,000", "+5", "12a" and a label of spaces give
// no value.
std::optional<int> parse_number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error covers text without leading digits and numbers too large for int; the end check
    // rejects anything left after the digits, such as the "a" in "12a".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string reading_order(std::vector<std::string> parts) {
    // One shaped Arabic part turns the whole line around. An Arabic word, ": " and "5" become "5",
    // " :" and the word. Only parts made of spaces, colons and hyphens are reversed inside; these
    // are single bytes, so no multi-byte character is torn apart.
    if (std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return is_shaped_arabic(p); })) {
        std::reverse(parts.begin(), parts.end());
        for (std::string& p : parts)
            if (std::all_of(p.begin(), p.end(), [](unsigned char c) { return c == ' ' || c == ':' || c == '-'; }))
                std::reverse(p.begin(), p.end());
    }
    std::string line;
    for (const std::string& p : parts) line += p;
    return line;
}

bool spend_coins(const Engine& engine, int price) {
    const int coins = prefs::get_int(engine, saved::total_coins);
    // A negative price is refused because subtracting it would add coins. A price of 0 succeeds
    // and changes nothing; 10 coins at price 4 leave 6, and the balance cannot drop below zero.
    if (price < 0 || coins < price) return false;
    prefs::set_int(engine, saved::total_coins, coins - price);
    return true;
}

void set_active(const Ref<Object>& object, bool active) {
    if (Object* o = object.get()) o->set_active(active);
}

void show_only(const std::vector<Ref<Object>>& list, int index) {
    // An index outside the list, such as -1, matches no entry and so hides them all.
    for (std::size_t i = 0; i < list.size(); ++i) set_active(list[i], static_cast<int>(i) == index);
}

std::string run_wide_text(const Engine& engine, std::string_view type, std::string_view field) {
    const Value v = run_wide_value(engine, type, field);
    // A value of another type counts as no text; it is not converted.
    return v.is_string() ? v.get<std::string>() : std::string();
}

void open_link(Engine& engine, std::string_view field) {
    open_address(engine, run_wide_text(engine, "links", field));
}

void quit(Engine& engine) {
    if (auto* app = engine.service<AppServices>()) app->request_quit();
}

bool dev_build(Engine& engine) {
    auto* app = engine.service<AppServices>();
    // Without the service this is false, so the game then counts as a normal build.
    return app && app->dev_build();
}

bool on_android(Engine& engine) {
    auto* app = engine.service<AppServices>();
    // A missing service also gives false, so Android-only steps are left out when the platform is
    // unknown.
    return app && app->platform() == PlatformKind::android;
}

}  // namespace zd::menus
