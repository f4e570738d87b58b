#pragma once
// Small helpers for reading the anim module's JSON forms with messages that say where.

#include <set>
#include <string>

#include "platform/core/field_traits.h"

namespace zd::anim_json {

// Runs `fn`; a FieldError it throws gets `where` in front of its message.
template <class F>
auto within(const std::string& where, F&& fn) {
    try {
        return fn();
    } catch (const FieldError& e) {
        throw FieldError(where + ": " + e.what());
    }
}

// An object whose keys are all in `allowed` (a misspelt key would otherwise be ignored).
inline void check_keys(const Value& j, const std::set<std::string, std::less<>>& allowed) {
    if (!j.is_object()) throw FieldError("expected a JSON object");
    for (auto& [key, value] : j.items())
        if (!allowed.count(key)) throw FieldError("unknown key \"" + key + "\"");
}

// Calls `parse` on each entry of the list under `key` (absent: none).
template <class Parse>
void each_entry(const Value& j, const char* key, Parse&& parse) {
    if (!j.contains(key)) return;
    if (!j[key].is_array()) throw FieldError(std::string("\"") + key + "\" must be a list");
    for (std::size_t i = 0; i < j[key].size(); ++i)
        within(std::string(key) + " entry " + std::to_string(i), [&] { parse(j[key][i]); });
}

inline bool flag(const Value& j, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean())
        throw FieldError(std::string("\"") + key + "\" must be true or false");
    return j[key].get<bool>();
}

inline std::string name(const Value& j, const char* key) {
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
        throw FieldError(std::string("\"") + key + "\" must be a name");
    return j[key].get<std::string>();
}

}  // namespace zd::anim_json
