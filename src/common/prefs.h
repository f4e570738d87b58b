#pragma once
// The saved-state store as game code reaches it: single keys in one flat namespace.
// The application installs the real store at start; until then an in-memory one serves.

#include <functional>
#include <string>
#include <string_view>

namespace zd {
class PrefsStore;
}

namespace zd::prefs {

void install(PrefsStore* store);
PrefsStore& store();

int get_int(std::string_view key);
float get_float(std::string_view key);
std::string get_string(std::string_view key);
void set_int(std::string_view key, int value);
void set_float(std::string_view key, float value);
void set_string(std::string_view key, std::string_view value);
bool has_key(std::string_view key);
// The sets inside `body` are saved together or not at all.
void transaction(const std::function<void()>& body);

// First-run values: written only when the key is absent, so progress is never overwritten.
void set_int_if_absent(std::string_view key, int value);
void set_float_if_absent(std::string_view key, float value);
void set_string_if_absent(std::string_view key, std::string_view value);

}  // namespace zd::prefs
