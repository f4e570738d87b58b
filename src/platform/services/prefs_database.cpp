#include "platform/services/prefs_database.h"

#include <sqlite3.h>
#include <unistd.h>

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
    int code = SQLITE_OK;
};

using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The place is blamed only when it says so: a full disk, a failing device, a lock held by
// another process, a folder or file we may not write. Any other failure of a file we may
// write (a header SQLite refuses, a check that runs out of memory, "malformed") is damage.
bool place_at_fault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
            return true;
        default:
            return false;
    }
}

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view during) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw Failure{{!place_at_fault(rc), std::string(during) + ": " + message}, rc};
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

// The full check: the quick one does not compare indexes with their tables, and a set through
// a wrong index would update another row and still report success.
void check_integrity(sqlite3* db) {
    std::string verdict;
    for_each_row(db, "PRAGMA integrity_check(1)",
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
// moving the whole store aside. On a failure the rows read so far stay in `values`.
void load_rows(sqlite3* db, PrefsMap& values) {
    int skipped = 0;
    auto warn = [&skipped] {
        if (skipped == 0) return;
        log_warning("Saved state: skipped " + std::to_string(skipped) +
                    " rows that do not hold a valid value");
    };
    try {
        for_each_row(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
            auto value = decode(s);
            if (value && sqlite3_column_type(s, 0) == SQLITE_TEXT) {
                values.insert_or_assign(column_text(s, 0), std::move(*value));
            } else {
                ++skipped;
            }
        });
    } catch (const Failure&) {
        warn();
        throw;
    }
    warn();
}

PrefsMap load_rows(sqlite3* db) {
    PrefsMap values;
    load_rows(db, values);
    return values;
}

// Whether this process may change the file (and create it and its companions in the folder).
bool place_writable(const std::filesystem::path& file) {
    const auto folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    return ::access(folder.c_str(), W_OK) == 0 &&
           (!std::filesystem::exists(file, ec) || ::access(file.c_str(), W_OK) == 0);
}

// A read-only answer from a file we may write comes from the file itself (its header).
PrefsFileProblem judged(const Failure& failure, const std::filesystem::path& file) {
    PrefsFileProblem problem = failure.problem;
    if ((failure.code & 0xff) == SQLITE_READONLY && place_writable(file)) problem.damaged = true;
    return problem;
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
            return PrefsFileProblem{place_writable(file), "the file opens read-only"};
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
        return judged(failure, file);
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

PrefsMap PrefsDatabase::salvage(const std::filesystem::path& file) {
    PrefsMap values;
    if (!readable(file)) return values;
    try {
        Db db = open_connection(file_uri(file, "?mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (has_prefs_shape(db.get())) load_rows(db.get(), values);
    } catch (const Failure&) {
        // What was read before the damage is kept.
    }
    return values;
}

PrefsDatabase::PrefsDatabase(sqlite3* db, sqlite3_stmt* upsert) : db(db), upsert(upsert) {}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

std::optional<PrefsFileProblem> PrefsDatabase::write(std::string_view key, const PrefValue& value) {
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
    sqlite3_reset(upsert);
    if (rc == SQLITE_DONE) return std::nullopt;
    const Failure failure{{!place_at_fault(rc), sqlite3_errmsg(db)}, rc};
    return judged(failure, sqlite3_db_filename(db, "main"));
}

std::optional<PrefsFileProblem> PrefsDatabase::execute(const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return std::nullopt;
    const Failure failure{{!place_at_fault(rc), sqlite3_errmsg(db)}, rc};
    return judged(failure, sqlite3_db_filename(db, "main"));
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
