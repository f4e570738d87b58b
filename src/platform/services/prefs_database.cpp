#include "platform/services/prefs_database.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/base/log.h"

namespace zd {
namespace {

// Version 1: one row per key; `type` is "int", "float" or "string" and `value` holds an
// INTEGER, a REAL (NULL for a NaN, which SQLite cannot store) or a TEXT.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Thrown inside this file only; open() and read_only() turn it into their results.
struct Failure {
    PrefsFileProblem problem;
};

using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view during) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw Failure{{damaged, std::string(during) + ": " + message}};
}

[[noreturn]] void fail_damaged(std::string reason) {
    throw Failure{{true, std::move(reason)}};
}

Db open_connection(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Db db(raw, &sqlite3_close);
    if (rc != SQLITE_OK) fail(db.get(), rc, "opening");
    sqlite3_busy_timeout(db.get(), 250);
    return db;
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) fail(db, rc, sql);
    return statement;
}

void exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, sql);
}

// Steps through every row of `sql`, calling `row` for each.
void for_each_row(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    Statement statement = prepare(db, sql);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) row(statement.get());
    if (rc != SQLITE_DONE) fail(db, rc, sql);
}

std::string column_text(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, sqlite3_column_bytes(s, column)) : std::string();
}

int query_int(sqlite3* db, const char* sql) {
    int value = 0;
    for_each_row(db, sql, [&](sqlite3_stmt* s) { value = sqlite3_column_int(s, 0); });
    return value;
}

void check_integrity(sqlite3* db) {
    std::string verdict;
    for_each_row(db, "PRAGMA quick_check(1)",
                 [&](sqlite3_stmt* s) { verdict = column_text(s, 0); });
    if (verdict != "ok") fail_damaged("integrity check: " + verdict);
}

bool has_prefs_shape(sqlite3* db) {
    std::string columns;
    for_each_row(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        columns += column_text(s, 1) + (sqlite3_column_int(s, 5) ? "*" : "") + ",";
    });
    return columns == "key*,type,value,";
}

// Creates the table in an empty file; accepts a file of our shape, also one written by a newer
// version of the game as long as the table still reads the same way.
void prepare_schema(sqlite3* db) {
    const int version = query_int(db, "PRAGMA user_version");
    const int objects = query_int(db, "SELECT count(*) FROM sqlite_schema");
    if (version == 0 && objects == 0) return exec(db, kCreateSchema);
    if (version == 0) fail_damaged("it holds tables that are not the saved state");
    if (!has_prefs_shape(db)) fail_damaged("its prefs table does not have the expected columns");
    if (version > kSchemaVersion) {
        log_warning("Saved state schema version " + std::to_string(version) +
                    " is newer than this game's; reading it as version 1");
    }
}

std::optional<PrefValue> decode(sqlite3_stmt* s) {
    const auto type = pref_type_from_name(column_text(s, 1));
    if (!type) return std::nullopt;
    const int stored = sqlite3_column_type(s, 2);
    PrefValue value{*type};
    switch (*type) {
        case PrefType::Int: {
            const sqlite3_int64 i = sqlite3_column_int64(s, 2);
            if (stored != SQLITE_INTEGER || i < INT_MIN || i > INT_MAX) return std::nullopt;
            value.i = static_cast<int>(i);
            return value;
        }
        case PrefType::Float:
            if (stored == SQLITE_NULL) {
                value.f = std::nanf("");
            } else if (stored == SQLITE_FLOAT) {
                value.f = static_cast<float>(sqlite3_column_double(s, 2));
            } else {
                return std::nullopt;
            }
            return value;
        case PrefType::String:
            if (stored != SQLITE_TEXT) return std::nullopt;
            value.s = column_text(s, 2);
            return value;
    }
    return std::nullopt;
}

// Rows that do not decode are skipped with one warning: losing one odd value is better than
// moving the whole store aside.
PrefsMap load_rows(sqlite3* db) {
    PrefsMap values;
    int skipped = 0;
    for_each_row(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
        auto value = decode(s);
        if (value && sqlite3_column_type(s, 0) == SQLITE_TEXT) {
            values.insert_or_assign(column_text(s, 0), std::move(*value));
        } else {
            ++skipped;
        }
    });
    if (skipped > 0) {
        log_warning("Saved state: skipped " + std::to_string(skipped) +
                    " rows that do not hold a valid value");
    }
    return values;
}

bool readable(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    return std::ifstream(file, std::ios::binary).is_open();
}

// An SQLite URI for a path, so that '?', '#' and '%' in folder names keep their meaning.
std::string file_uri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            constexpr char hex[] = "0123456789ABCDEF";
            uri += {'%', hex[(c >> 4) & 0xf], hex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    return uri.append(query);
}

std::string utc_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

std::filesystem::path with_suffix(std::filesystem::path file, std::string_view suffix) {
    file += suffix;
    return file;
}

}  // namespace

std::variant<std::unique_ptr<PrefsDatabase>, PrefsFileProblem> PrefsDatabase::open(
    const std::filesystem::path& file, PrefsMap& values) {
    if (!readable(file)) return PrefsFileProblem{true, "the file cannot be read"};
    try {
        Db db = open_connection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (sqlite3_db_readonly(db.get(), "main") == 1) {
            return PrefsFileProblem{false, "the file is read-only"};
        }
        // Nothing is written before the file is known to be ours: a damaged or foreign file
        // is kept exactly as it was found.
        check_integrity(db.get());
        prepare_schema(db.get());
        // WAL with synchronous=NORMAL: a committed set is in the operating system's hands
        // when it returns, so it survives the game being killed or crashing; only a power cut
        // right after a set may lose that last set. FULL would cost ~8x per set, and sets happen
        // in the middle of frames.
        exec(db.get(), "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
        Statement upsert = prepare(db.get(), kUpsert);
        values = load_rows(db.get());
        return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(db.release(), upsert.release()));
    } catch (const Failure& failure) {
        return failure.problem;
    }
}

std::optional<PrefsMap> PrefsDatabase::read_only(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // A WAL file needs its -shm beside it even to read; in a read-only folder that may be
    // impossible, and "immutable" then reads the main file alone (complete after a clean exit).
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        try {
            Db db = open_connection(file_uri(file, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            if (!has_prefs_shape(db.get())) return std::nullopt;
            return load_rows(db.get());
        } catch (const Failure& failure) {
            if (failure.problem.damaged) return std::nullopt;
        }
    }
    return std::nullopt;
}

PrefsDatabase::PrefsDatabase(sqlite3* db, sqlite3_stmt* upsert) : db(db), upsert(upsert) {}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

bool PrefsDatabase::write(std::string_view key, const PrefValue& value, std::string& error) {
    // A null data pointer would bind SQL NULL, so empty texts point at a literal "".
    auto bind_text = [this](int index, std::string_view text) {
        sqlite3_bind_text(upsert, index, text.empty() ? "" : text.data(),
                          static_cast<int>(text.size()), SQLITE_STATIC);
    };
    bind_text(1, key);
    bind_text(2, pref_type_name(value.type));
    switch (value.type) {
        case PrefType::Int:
            sqlite3_bind_int(upsert, 3, value.i);
            break;
        case PrefType::Float:
            sqlite3_bind_double(upsert, 3, value.f);
            break;
        case PrefType::String:
            bind_text(3, value.s);
            break;
    }
    const int rc = sqlite3_step(upsert);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE;
}

std::optional<std::filesystem::path> move_damaged_file(const std::filesystem::path& file,
                                                       std::string& error) {
    const std::string base = ".damaged-" + utc_stamp();
    std::filesystem::path target;
    std::error_code ec;
    for (int n = 1;; ++n) {
        target = with_suffix(file, base + (n > 1 ? "-" + std::to_string(n) : ""));
        if (!std::filesystem::exists(target, ec) &&
            !std::filesystem::exists(with_suffix(target, "-wal"), ec)) {
            break;
        }
    }
    // The companions go too: a stale -wal left beside a fresh file would be replayed into it.
    for (std::string_view companion : {"", "-wal", "-shm"}) {
        const auto from = with_suffix(file, companion);
        if (!companion.empty() && !std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, with_suffix(target, companion), ec);
        if (ec) {
            error = "cannot rename " + from.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace zd
