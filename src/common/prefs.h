#pragma once
// The saved-state store as game code reaches it: single keys in one flat namespace, named in
// common/saved_keys.h. The store is a service of the engine: the application gives it the
// real one; an engine without one keeps an in-memory store of its own, for that run only.

#include <functional>
#include <string>
#include <string_view>

#include "common/saved_keys.h"
#include "platform/services/prefs_store.h"

namespace zd {
class Engine;
}

namespace zd::prefs {

PrefsStore& store(const Engine& engine);

int get_int(const Engine& engine, std::string_view key);
float get_float(const Engine& engine, std::string_view key);
std::string get_string(const Engine& engine, std::string_view key);
void set_int(const Engine& engine, std::string_view key, int value);
void set_float(const Engine& engine, std::string_view key, float value);
void set_string(const Engine& engine, std::string_view key, std::string_view value);
bool has_key(const Engine& engine, std::string_view key);
// The sets inside `body` are saved together or not at all.
void transaction(const Engine& engine, const std::function<void()>& body);

// The sets of one player action (a purchase, an upgrade, a payout) in one write: coins are
// spent if and only if what they bought is recorded, even when the game is killed in between.
class Transaction {
public:
    explicit Transaction(const Engine& engine) : inner(store(engine)) {}

private:
    PrefsStore::Transaction inner;
};

// First-run values: written only when the key is absent, so progress is never overwritten.
void set_int_if_absent(const Engine& engine, std::string_view key, int value);
void set_float_if_absent(const Engine& engine, std::string_view key, float value);
void set_string_if_absent(const Engine& engine, std::string_view key, std::string_view value);

}  // namespace zd::prefs
