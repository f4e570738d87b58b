#pragma once
// The SQLite file behind the saved-state store: opening and checking it, loading its rows and
// writing one value through. The store (prefs_store.h) decides what to do when this fails.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/prefs_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zd {

using PrefsMap = std::map<std::string, PrefValue, std::less<>>;

// Why a file cannot be used. `damaged` blames the file itself (not a database, failing its
// integrity check or a write, holding tables of another shape, unreadable); otherwise the place
// is at fault (read-only folder or file, full disk, locked by another process) and the file is
// fine.
struct PrefsFileProblem {
    bool damaged = false;
    std::string reason;
};

class PrefsDatabase {
public:
    // Opens or creates the file and loads every row into `values` (only on success).
    static std::variant<std::unique_ptr<PrefsDatabase>, PrefsFileProblem> open(
        const std::filesystem::path& file, PrefsMap& values);
    // The rows of a file this process may not write, without creating or changing anything;
    // nullopt when it cannot be read either.
    static std::optional<PrefsMap> read_only(const std::filesystem::path& file);
    // The rows that still read from a damaged file, without changing it.
    static PrefsMap salvage(const std::filesystem::path& file);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Inserts or replaces one value in its own transaction; what went wrong, if anything.
    std::optional<PrefsFileProblem> write(std::string_view key, const PrefValue& value);
    // Runs one statement without results ("BEGIN IMMEDIATE", "COMMIT", "ROLLBACK").
    std::optional<PrefsFileProblem> execute(const char* sql);

private:
    PrefsDatabase(sqlite3* db, sqlite3_stmt* upsert);

    sqlite3* db;
    sqlite3_stmt* upsert;
};

// Renames a damaged database and its -wal and -shm companions to
// "<name>.damaged-<UTC stamp>[-n]", never replacing an earlier one. Returns the new name, or
// nullopt with `error` set when it could not be moved.
std::optional<std::filesystem::path> move_damaged_file(const std::filesystem::path& file,
                                                       std::string& error);

}  // namespace zd
