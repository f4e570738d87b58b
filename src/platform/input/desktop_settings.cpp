/*
 * Turns the settings JSON into a DesktopSettings value and back, and reads and writes the file
 * that holds it. Loading parses the file and hands the JSON to from_json, which starts from the
 * defaults and overwrites what the JSON names, so a partial file still gives complete settings.
 * The helpers report a bad field by throwing FieldError, which from_json catches and turns into
 * the error text. The first bad field ends the reading, and the half-filled result is dropped.
 */
#include "platform/input/desktop_settings.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace zd {
namespace {

using json = nlohmann::json;

constexpr int kMinSide = 320;
constexpr int kMaxSide = 16384;

// `field` is the dotted path down to the list element, such as keyboard.boost[1], so the player
// can find the spot in the file.
struct FieldError {
    std::string field, message;
};

std::string in_quotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

bool side_ok(int n) {
    return n >= kMinSide && n <= kMaxSide;
}

// `at` goes before the key in the error: "display." inside that section, empty at the top level.
// Refusing unknown keys makes a misspelt "widht" an error instead of a setting that quietly stays
// at its default.
void check_keys(const json& object, const std::string& at,
                std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            throw FieldError{at + item.key(), "unknown field"};
}

const json& object_at(const json& j, const char* name) {
    // Stands in for a missing section, so the callers find no fields and the defaults stay. It is
    // static because a reference to it is returned.
    static const json empty = json::object();
    if (!j.contains(name)) return empty;
    if (!j[name].is_object()) throw FieldError{name, "must be an object"};
    return j[name];
}

int side_at(const json& display, const char* name, int fallback) {
    if (!display.contains(name)) return fallback;
    const json& v = display[name];
    const std::string field = std::string("display.") + name;
    // A number written with a fraction, even 1280.0, is a float to the JSON library and is
    // refused.
    if (!v.is_number_integer()) throw FieldError{field, "must be a whole number"};
    // Read wide and checked before narrowing to int: 4294968576 (2^32 + 1280) could otherwise pass
    // as 1280.
    const auto n = v.get<long long>();
    if (n < kMinSide || n > kMaxSide)
        throw FieldError{
            field, "must be from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide)};
    return static_cast<int>(n);
}

DisplaySettings read_display(const json& j) {
    const json& d = object_at(j, "display");
    check_keys(d, "display.", {"mode", "width", "height", "quality"});
    DisplaySettings out;
    if (d.contains("mode")) {
        const json& m = d["mode"];
        // A JSON value of another type compares unequal to both texts, so a mode of 1 or null ends
        // in this error too.
        if (m != "windowed" && m != "fullscreen")
            throw FieldError{"display.mode", "must be \"windowed\" or \"fullscreen\""};
        out.fullscreen = m == "fullscreen";
    }
    out.width = side_at(d, "width", out.width);
    out.height = side_at(d, "height", out.height);
    if (d.contains("quality")) {
        const json& q = d["quality"];
        if (q != "low" && q != "medium" && q != "high")
            throw FieldError{"display.quality", "must be \"low\", \"medium\" or \"high\""};
        // The check above leaves only three strings, so this conversion cannot meet another type.
        out.quality = q.get<std::string>();
    }
    return out;
}

// One section of bindings: {"action": ["input", ...]} with `parse` turning a name into an input.
template <class T, class Parse, class Set>
void read_section(const json& j, const char* section, const char* what, Parse parse, Set set) {
    for (const auto& item : object_at(j, section).items()) {
        const std::string& name = item.key();
        const json& list = item.value();
        const std::string field = std::string(section) + "." + name;
        const auto action = action_from_name(name);
        if (!action) throw FieldError{field, "unknown action (see the README's list)"};
        if (!list.is_array()) throw FieldError{field, "must be a list of names"};
        // The list is gathered whole before it is set, and only listed actions are set: an empty
        // list unbinds its action, while an action left out keeps its default inputs.
        std::vector<T> inputs;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = field + "[" + std::to_string(i) + "]";
            if (!list[i].is_string()) throw FieldError{at, "must be a name"};
            const auto input = parse(list[i].template get<std::string>());
            if (!input)
                throw FieldError{at, std::string("unknown ") + what + " " +
                                         in_quotes(list[i].template get<std::string>())};
            inputs.push_back(*input);
        }
        set(*action, std::move(inputs));
    }
}

}  // namespace

std::variant<DesktopSettings, std::string> DesktopSettings::from_json(const json& j) {
    if (!j.is_object()) return std::string("must hold one JSON object");
    DesktopSettings out;
    try {
        check_keys(j, "", {"display", "keyboard", "gamepad"});
        out.display = read_display(j);
        read_section<SDL_Keycode>(j, "keyboard", "key", key_from_name,
                                  [&](Action a, auto keys) { out.bindings.set_keys(a, keys); });
        read_section<PadInput>(j, "gamepad", "gamepad input", pad_input_from_name,
                               [&](Action a, auto pad) { out.bindings.set_pad(a, pad); });
    } catch (const FieldError& e) {
        return "field " + in_quotes(e.field) + ": " + e.message;
    }
    return out;
}

std::variant<DesktopSettings, std::string> DesktopSettings::load(
    const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return DesktopSettings{};
    std::ifstream in(file);
    if (!in) return file.string() + ": cannot be read";
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) return file.string() + ": not valid JSON";
    auto parsed = from_json(j);
    if (auto* error = std::get_if<std::string>(&parsed)) return file.string() + ": " + *error;
    return parsed;
}

json DesktopSettings::to_json() const {
    json keyboard = json::object(), gamepad = json::object();
    for (std::size_t i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        const std::string name(action_name(a));
        // An action without inputs is written as an empty list. Left out, it would get its default
        // inputs back at the next load.
        keyboard[name] = json::array();
        for (SDL_Keycode k : bindings.keys(a)) keyboard[name].push_back(key_name(k));
        gamepad[name] = json::array();
        for (const PadInput& p : bindings.pad(a)) gamepad[name].push_back(pad_input_name(p));
    }
    return {{"display",
             {{"mode", display.fullscreen ? "fullscreen" : "windowed"},
              {"width", display.width},
              {"height", display.height},
              {"quality", display.quality}}},
            {"keyboard", keyboard},
            {"gamepad", gamepad}};
}

std::optional<std::string> DesktopSettings::save(const std::filesystem::path& file) const {
    std::error_code ec;
    // The error code is not looked at here: if the directory is still missing, the temporary file
    // does not open and the check after writing reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Beside the target, so the rename stays within one directory and replaces the old file in one
    // step.
    const auto temporary = file.string() + ".new";
    {
        // The enclosing block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << to_json().dump(2) << "\n";
        if (!out) return file.string() + ": cannot be written";
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) return file.string() + ": cannot be written (" + ec.message() + ")";
    return std::nullopt;
}

std::optional<std::pair<int, int>> parse_resolution(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    // The number must fill its whole part: "1280x720x1" fails because reading the second part
    // stops at the next x, and "x720" fails on its empty first part.
    auto number = [](std::string_view s) -> std::optional<int> {
        int n = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec != std::errc() || p != s.data() + s.size() || !side_ok(n)) return std::nullopt;
        return n;
    };
    const auto w = number(text.substr(0, x)), h = number(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace zd
