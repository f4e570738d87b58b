/*
 * Loads named values from a JSON defaults file and an optional overlay, and hands them out by
 * name, with a neutral result when a name or kind does not match. A load checks the text formats
 * of the defaults, expands "{assets}" in their texts, then passes the overlay's entries through
 * set() one by one. set() compares a new value with the one stored now, so the defaults file
 * decides which names exist. Failed checks come back as error texts, and the first one ends the
 * load without any settings.
 */
#include "platform/services/settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>

#include "platform/base/files.h"
#include "platform/base/json_depth.h"
#include "platform/base/paths.h"
#include "platform/services/utc_date.h"

namespace zd {
namespace {

using nlohmann::json;

constexpr std::string_view kAssetsPlaceholder = "{assets}";
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

const json& null_json() {
    static const json null_value;
    return null_value;
}

// An absent key, or an `object` that is not a JSON object, gives the shared null.
// account_codes_error relies on this when it asks a plain text entry for its "server".
const json& member(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() ? *it : null_json();
}

std::string in_quotes(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

std::string kind_of(const json& value) {
    switch (value.type()) {
        case json::value_t::string:
            return "a text";
        case json::value_t::boolean:
            return "true or false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "null";
    }
}

// Integers need their own branch because the parser stores 3 as unsigned and -3 as signed, so
// comparing type() would tell them apart. The range test is there for get_int, which reads an int:
// 2147483648 is refused. A float setting also takes whole numbers, and a null one takes a value of
// any kind.
bool same_kind(const json& expected, const json& given) {
    if (expected.is_number_float()) return given.is_number();
    if (expected.is_number_integer()) {
        return given.is_number_integer() && given >= INT_MIN && given <= INT_MAX;
    }
    return expected.type() == given.type() || expected.is_null();
}

// Checks that `given` has the shape of `expected`: the same kind of value, lists whose entries
// look like the first default entry, objects with exactly the default fields.
std::optional<std::string> shape_error(const json& expected, const json& given,
                                       const std::string& field) {
    if (!same_kind(expected, given)) {
        if (expected.is_number_integer() && given.is_number_integer())
            return "setting " + in_quotes(field) + " must be a whole number from " +
                   std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ", not " +
                   given.dump();
        return "setting " + in_quotes(field) + " must be " + kind_of(expected) + ", not " +
               kind_of(given);
    }
    // An empty default list has no sample entry, so its replacement may hold anything. An empty
    // given list passes too.
    if (expected.is_array() && !expected.empty()) {
        for (size_t i = 0; i < given.size(); ++i) {
            // The path grows with the recursion, so an error deep inside reads like
            // "promo_accounts[1].code".
            auto error = shape_error(expected[0], given[i], field + "[" + std::to_string(i) + "]");
            if (error) return error;
        }
    }
    if (expected.is_object()) {
        for (const auto& [key, value] : given.items()) {
            // This test must come before expected[key], since indexing a const object with an
            // absent key is undefined behaviour in the JSON library.
            if (!expected.contains(key)) return "unknown setting " + in_quotes(field + "." + key);
            if (auto error = shape_error(expected[key], value, field + "." + key)) return error;
        }
        for (const auto& [key, value] : expected.items()) {
            if (!given.contains(key))
                return "setting " + in_quotes(field + "." + key) + " is missing";
        }
    }
    return std::nullopt;
}

// Turns other kinds into "", which lets the format checks below reject a number or null without
// testing the kind first.
std::string text_of(const json& value) {
    return value.is_string() ? value.get<std::string>() : "";
}

std::string format_error(const std::string& field, std::string_view rule, const json& value) {
    return "setting " + in_quotes(field) + " must be " + std::string(rule) + ", not " +
           value.dump();
}

// Account codes become folder names on the servers and prefixes of analytics event names.
bool is_account_code(const json& value) {
    const std::string code = text_of(value);
    return code.size() >= 2 && code.size() <= 7 &&
           std::all_of(code.begin(), code.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// An entry is either a bare code or an object with "code" and "server". A bad code in the second
// entry is reported as "promo_accounts[1]" in the first form and "promo_accounts[1].code" in the
// second.
std::optional<std::string> account_codes_error(const std::string& name, const json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string field = name + "[" + std::to_string(i) + "]";
        const bool row = entry.is_object();
        const json& code = row ? member(entry, "code") : entry;
        if (!is_account_code(code)) {
            return format_error(row ? field + ".code" : field,
                                "2 to 7 lowercase letters and digits", code);
        }
        const std::string server = text_of(member(entry, "server"));
        if (row && server != "local" && server != "global") {
            return format_error(field + ".server", "\"local\" or \"global\"",
                                member(entry, "server"));
        }
    }
    return std::nullopt;
}

// Rules beyond the JSON type, for the settings whose text has a format.
std::optional<std::string> value_error(const std::string& name, const json& value) {
    if (name == "release_date" && !parse_utc_date(text_of(value))) {
        return format_error(name, "a date \"YYYY-MM-DD\"", value);
    }
    if (name == "build_store" && text_of(value) != "android" && text_of(value) != "amazon") {
        return format_error(name, "\"android\" or \"amazon\"", value);
    }
    // A value that is not a list skips the account check here; for set(), shape_error has already
    // compared its kind with the stored one.
    if (value.is_array() &&
        (name == "promo_accounts" || name.starts_with("more_games_accounts_"))) {
        return account_codes_error(name, value);
    }
    return std::nullopt;
}

std::variant<json, std::string> read_object(const std::filesystem::path& file) {
    std::string error;
    const auto text = read_regular_file(file, error, kMaxFileBytes);
    if (!text) return file.string() + ": " + error;
    // shape_error and expand_placeholders recurse once per level, so this limit also bounds their
    // stack use.
    if (!json_depth_within(*text))
        return file.string() + ": nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    json parsed;
    try {
        // The arguments after the text mean no callback, exceptions on, and comments in the JSON
        // treated as errors.
        parsed = json::parse(*text, nullptr, true, false);
    } catch (const json::exception& e) {  // also a number beyond a double's range
        std::string what = e.what();
        return file.string() + ": not valid JSON (" + what.substr(what.find(']') + 2) + ")";
    }
    if (!parsed.is_object()) return file.string() + ": must hold one JSON object of settings";
    return parsed;
}

// The assets folder as it goes into a text: plain, or percent-encoded after "file://".
std::string assets_text(bool in_file_address) {
    const std::string dir =
        std::filesystem::absolute(assets_dir()).lexically_normal().generic_string();
    // Without its trailing slash the folder joins cleanly: "{assets}/a.png" with "/opt/game/"
    // becomes "/opt/game/a.png", not "/opt/game//a.png".
    std::string text = dir.ends_with('/') ? dir.substr(0, dir.size() - 1) : dir;
    if (!in_file_address) return text;
    std::string encoded;
    // The byte must be unsigned: isalnum is undefined for negative values, and c >> 4 has to stay
    // within the 16 hex digits. A space, 0x20, becomes "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            encoded += static_cast<char>(c);
        } else {
            constexpr char hex[] = "0123456789ABCDEF";
            encoded += {'%', hex[c >> 4], hex[c & 0xf]};
        }
    }
    return encoded;
}

// Walks lists and objects down to their texts and edits them in place. Object keys are left as
// they are.
void expand_placeholders(json& value) {
    if (value.is_structured()) {
        for (auto& child : value) expand_placeholders(child);
        return;
    }
    if (!value.is_string()) return;
    auto& text = value.get_ref<std::string&>();
    // The start of the whole text picks the form, so placeholders within one text are all replaced
    // the same way.
    const std::string folder = assets_text(text.starts_with("file://"));
    for (size_t at = 0; (at = text.find(kAssetsPlaceholder, at)) != std::string::npos;) {
        text.replace(at, kAssetsPlaceholder.size(), folder);
        // Searching on after the inserted folder keeps the loop finite even if the folder's own
        // path contains "{assets}".
        at += folder.size();
    }
}

}  // namespace

std::variant<Settings, std::string> Settings::load(const std::filesystem::path& defaults,
                                                   const std::filesystem::path& overlay) {
    auto base = read_object(defaults);
    if (auto* error = std::get_if<std::string>(&base)) return *error;
    Settings settings;
    settings.values = std::move(std::get<json>(base));
    for (const auto& [name, value] : settings.values.items()) {
        // The defaults are checked for text formats but not for shape, as they are themselves the
        // pattern that set() compares against.
        if (auto error = value_error(name, value)) return defaults.string() + ": " + *error;
    }
    expand_placeholders(settings.values);
    settings.defaults = defaults;
    if (overlay.empty()) return settings;

    auto extra = read_object(overlay);
    if (auto* error = std::get_if<std::string>(&extra)) return *error;
    for (const auto& [name, value] : std::get<json>(extra).items()) {
        // set() checks the entry and expands its placeholders, so the overlay needs no expansion
        // pass of its own.
        if (auto error = settings.set(name, value)) return overlay.string() + ": " + *error;
        settings.overlaid.insert(name);
    }
    settings.defaults = defaults;
    settings.overlay = overlay;
    return settings;
}

std::filesystem::path Settings::defaults_file() {
    return assets_dir() / "settings" / "deployment.json";
}

std::string Settings::get_string(std::string_view name) const {
    const json& value = get(name);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A fractional number is cut toward zero: 2.9 gives 2. Texts are not converted, so "5" gives 0.
int Settings::get_int(std::string_view name) const {
    const json& value = get(name);
    return value.is_number() ? value.get<int>() : 0;
}

// Nothing is converted: the number 1 and the text "true" both give false.
bool Settings::get_bool(std::string_view name) const {
    const json& value = get(name);
    return value.is_boolean() && value.get<bool>();
}

// The reference points into `values`. set() assigns to the same element, so a held reference shows
// the new value, but references to its children do not survive that.
const json& Settings::get(std::string_view name) const {
    auto it = values.find(name);
    return it != values.end() ? *it : null_json();
}

// Both checks run before the assignment, which is what leaves the old value intact on refusal. The
// pattern is the current value, not the shipped default: a setting that starts as null takes on
// the kind of the first value given to it.
std::optional<std::string> Settings::set(std::string_view name, const json& value) {
    auto it = values.find(name);
    if (it == values.end()) return "unknown setting " + in_quotes(name);
    if (auto error = shape_error(*it, value, std::string(name))) return error;
    if (auto error = value_error(std::string(name), value)) return error;
    *it = value;
    // Expansion works on the stored copy, so the caller's value keeps its placeholders.
    expand_placeholders(*it);
    return std::nullopt;
}

// `overlaid` is filled during load, so a later set() does not change the answer. A name that is in
// neither file gives the defaults file.
std::filesystem::path Settings::file_of(std::string_view name) const {
    return overlaid.contains(name) ? overlay : defaults;
}

const json& Settings::all() const {
    return values;
}

}  // namespace zd
