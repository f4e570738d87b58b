#pragma once
// The saved-state store: a persistent map from a case-sensitive key to one int, float or string.
// Reads come from memory (they happen every frame); every set is written through to
// <data dir>/prefs.sqlite before it returns.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/prefs_database.h"
#include "platform/services/prefs_value.h"

namespace zd {

class PrefsStore {
public:
    // Opens (creating the folder and file). Never throws and never crashes on a bad file:
    // a damaged or unreadable database is moved aside to prefs.sqlite.damaged-<UTC stamp>
    // (never deleted, never overwritten) with one clear log line, and a fresh store holding
    // the values that still read from it is used. Damage met by a later write is handled the
    // same way, with the values of the run.
    // A read-only directory or full disk: log once, keep working in memory.
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& data_dir);
    static std::unique_ptr<PrefsStore> in_memory();  // for tests and tools
    ~PrefsStore();

    int get_int(std::string_view key) const;             // absent or another type -> 0
    float get_float(std::string_view key) const;         // absent or another type -> 0.0
    std::string get_string(std::string_view key) const;  // absent or another type -> ""
    void set_int(std::string_view key, int v);           // durable when it returns
    void set_float(std::string_view key, float v);
    void set_string(std::string_view key, std::string_view v);
    bool has_key(std::string_view key) const;
    // Runs `body`, whose sets reach the file together or not at all (one transaction; nested
    // calls join the outer one). Reads inside see the new values at once.
    void transaction(const std::function<void()>& body);
    std::optional<PrefValue> entry(std::string_view key) const;
    std::vector<std::pair<std::string, PrefValue>> all() const;  // sorted by key
    bool persistent() const;  // false when running in memory after a write failure
    // The folder the file lives in; empty for a store made in memory.
    std::filesystem::path folder() const { return file.parent_path(); }

    static constexpr const char* kFileName = "prefs.sqlite";

private:
    PrefsStore() = default;
    const PrefValue* find(std::string_view key, PrefType type) const;
    void set(std::string_view key, PrefValue value);
    void replace_damaged(const PrefsFileProblem& problem, PrefsMap keep);
    void fall_back_to_memory(const PrefsFileProblem& problem);
    void handle_write_problem(std::string_view what, const PrefsFileProblem& problem);

    std::filesystem::path file;
    PrefsMap values;
    std::unique_ptr<PrefsDatabase> database;
    int transaction_depth = 0;
    bool transaction_open = false;
};

}  // namespace zd
