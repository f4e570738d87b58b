/*
 * Routes every saved-state read and write through store(), which picks the engine's PrefsStore
 * service or, failing that, an in-memory store held by the run. The typed functions only forward
 * to it, so both kinds of store are used alike.
 */
#include "common/prefs.h"

#include <memory>

#include "platform/core/engine.h"

namespace zd::prefs {
namespace {

// The store of a run that was given none (tests, tools): it goes with its engine.
struct RunStore {
    std::unique_ptr<PrefsStore> store = PrefsStore::in_memory();
};

}  // namespace

PrefsStore& store(const Engine& engine) {
    // The service is looked up on each call. Should one appear after the in-memory store has been
    // used, it takes over and the earlier values are not carried across.
    if (auto* given = engine.service<PrefsStore>()) return *given;
    return *engine.run_wide<RunStore>().store;
}

int get_int(const Engine& e, std::string_view key) {
    return store(e).get_int(key);
}
float get_float(const Engine& e, std::string_view key) {
    return store(e).get_float(key);
}
std::string get_string(const Engine& e, std::string_view key) {
    return store(e).get_string(key);
}
void set_int(const Engine& e, std::string_view key, int value) {
    store(e).set_int(key, value);
}
void set_float(const Engine& e, std::string_view key, float value) {
    store(e).set_float(key, value);
}
void set_string(const Engine& e, std::string_view key, std::string_view value) {
    store(e).set_string(key, value);
}
bool has_key(const Engine& e, std::string_view key) {
    return store(e).has_key(key);
}
void transaction(const Engine& e, const std::function<void()>& body) {
    store(e).transaction(body);
}

void set_int_if_absent(const Engine& e, std::string_view key, int value) {
    // Presence decides, not the value, so a saved 0 is kept.
    if (!has_key(e, key)) set_int(e, key, value);
}
void set_float_if_absent(const Engine& e, std::string_view key, float value) {
    if (!has_key(e, key)) set_float(e, key, value);
}
void set_string_if_absent(const Engine& e, std::string_view key, std::string_view value) {
    if (!has_key(e, key)) set_string(e, key, value);
}

}  // namespace zd::prefs
