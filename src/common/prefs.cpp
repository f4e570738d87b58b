#include "common/prefs.h"

#include <memory>

#include "platform/services/prefs_store.h"

namespace zd::prefs {
namespace {

PrefsStore*& installed() {
    static PrefsStore* s = nullptr;
    return s;
}

PrefsStore& fallback() {
    static std::unique_ptr<PrefsStore> s = PrefsStore::in_memory();
    return *s;
}

}  // namespace

void install(PrefsStore* s) { installed() = s; }
PrefsStore& store() { return installed() ? *installed() : fallback(); }

int get_int(std::string_view key) { return store().get_int(key); }
float get_float(std::string_view key) { return store().get_float(key); }
std::string get_string(std::string_view key) { return store().get_string(key); }
void set_int(std::string_view key, int value) { store().set_int(key, value); }
void set_float(std::string_view key, float value) { store().set_float(key, value); }
void set_string(std::string_view key, std::string_view value) { store().set_string(key, value); }
bool has_key(std::string_view key) { return store().has_key(key); }
void transaction(const std::function<void()>& body) { store().transaction(body); }

void set_int_if_absent(std::string_view key, int value) {
    if (!has_key(key)) set_int(key, value);
}
void set_float_if_absent(std::string_view key, float value) {
    if (!has_key(key)) set_float(key, value);
}
void set_string_if_absent(std::string_view key, std::string_view value) {
    if (!has_key(key)) set_string(key, value);
}

}  // namespace zd::prefs
