/*
 * Serves typed reads from an in-memory map and passes changed values on to an SQLite connection
 * when there is one. Opening fills the map and ends in one of three states: a working connection,
 * a fresh file refilled from salvaged rows, or no connection at all. A null `database` is what
 * marks memory-only running, and sets then touch the map alone. Write, begin and commit failures
 * all go through one handler, which drops the connection and then either rebuilds the file from
 * the map or stays in memory.
 */
#include "platform/services/prefs_store.h"

#include <system_error>

#include "platform/base/log.h"

namespace zd {

std::unique_ptr<PrefsStore> PrefsStore::open(const std::filesystem::path& data_dir) {
    auto store = in_memory();
    store->file = data_dir / kFileName;
    std::error_code ec;
    // An error here is not checked: if the folder is still missing, opening the database fails
    // next and the store falls back to memory.
    std::filesystem::create_directories(data_dir, ec);

    auto opened = PrefsDatabase::open(store->file, store->values);
    if (auto* problem = std::get_if<PrefsFileProblem>(&opened); problem && problem->damaged) {
        store->replace_damaged(*problem, PrefsDatabase::salvage(store->file));
    } else if (problem) {
        store->fall_back_to_memory(*problem);
    } else {
        store->database = std::move(std::get<std::unique_ptr<PrefsDatabase>>(opened));
    }
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::in_memory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore());
}

PrefsStore::~PrefsStore() = default;

int PrefsStore::get_int(std::string_view key) const {
    const PrefValue* v = find(key, PrefType::Int);
    return v ? v->i : 0;
}

float PrefsStore::get_float(std::string_view key) const {
    const PrefValue* v = find(key, PrefType::Float);
    return v ? v->f : 0.0f;
}

std::string PrefsStore::get_string(std::string_view key) const {
    const PrefValue* v = find(key, PrefType::String);
    return v ? v->s : std::string();
}

void PrefsStore::set_int(std::string_view key, int v) {
    set(key, {PrefType::Int, v});
}

void PrefsStore::set_float(std::string_view key, float v) {
    set(key, {PrefType::Float, 0, v});
}

void PrefsStore::set_string(std::string_view key, std::string_view v) {
    set(key, {PrefType::String, 0, 0, std::string(v)});
}

bool PrefsStore::has_key(std::string_view key) const {
    return values.contains(key);
}

std::optional<PrefValue> PrefsStore::entry(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::all() const {
    return {values.begin(), values.end()};
}

bool PrefsStore::persistent() const {
    return database != nullptr;
}

// The type must match too: a key holding Int 5 gives null when asked for as Float, so get_float
// returns 0. The pointer refers into `values`, so use it before the map changes.
const PrefValue* PrefsStore::find(std::string_view key, PrefType type) const {
    auto it = values.find(key);
    return it != values.end() && it->second.type == type ? &it->second : nullptr;
}

// Setting an equal value costs no write. The map is updated even when the write failed, and before
// the problem is handled, because a rebuilt file is filled from the map and must include this
// value.
void PrefsStore::set(std::string_view key, PrefValue value) {
    auto it = values.find(key);
    if (it != values.end() && it->second == value) return;
    const auto problem = database ? database->write(key, value) : std::nullopt;
    if (it != values.end()) {
        it->second = std::move(value);
    } else {
        values.emplace(key, std::move(value));
    }
    if (problem) handle_write_problem("writing \"" + std::string(key) + "\"", *problem);
}

// Only the outermost call begins and commits: a nested call takes the depth from 1 to 2 and back
// to 1, then returns early. If beginning fails, `body` still runs.
void PrefsStore::transaction(const std::function<void()>& body) {
    if (transaction_depth == 0 && database) {
        if (auto problem = database->execute("BEGIN IMMEDIATE"))
            handle_write_problem("starting a change", *problem);
        else
            transaction_open = true;
    }
    ++transaction_depth;
    body();
    // A failed write inside `body` clears `transaction_open`, so no COMMIT is sent to a
    // replacement connection that never began one.
    if (--transaction_depth != 0 || !transaction_open) return;
    transaction_open = false;
    if (auto problem = database->execute("COMMIT")) {
        database->execute("ROLLBACK");
        handle_write_problem("saving a change", *problem);
    }
}

void PrefsStore::handle_write_problem(std::string_view what, const PrefsFileProblem& problem) {
    // A fresh file made below already holds every value; an open transaction died with the old.
    transaction_open = false;
    // The old connection must be closed before the file is renamed and a new one opened under the
    // same name.
    database.reset();
    if (problem.damaged) {
        // Damage the check at opening missed: the values of this run hold everything.
        replace_damaged({true, std::string(what) + ": " + problem.reason}, values);
    } else {
        log_error("Saved state: " + std::string(what) + " failed (" + problem.reason +
                  "); this run keeps further changes in memory only");
    }
}

void PrefsStore::replace_damaged(const PrefsFileProblem& problem, PrefsMap keep) {
    values = std::move(keep);
    std::string error;
    const auto moved = move_damaged_file(file, error);
    if (!moved) return fall_back_to_memory({true, problem.reason + "; " + error});
    // Opening overwrites the map it is given with the file's rows, here none, so `values` must not
    // be passed.
    PrefsMap ignored;
    auto opened = PrefsDatabase::open(file, ignored);
    if (auto* again = std::get_if<PrefsFileProblem>(&opened)) return fall_back_to_memory(*again);
    database = std::move(std::get<std::unique_ptr<PrefsDatabase>>(opened));
    log_error("Saved state " + file.string() + " is damaged (" + problem.reason + "); kept it as " +
              moved->string() + " and started a fresh store with the " +
              std::to_string(values.size()) + " values it still held");
    for (const auto& [key, value] : values) {
        if (auto failed = database->write(key, value)) {
            database.reset();
            return fall_back_to_memory(*failed);
        }
    }
}

// Callers arrive with `database` null. Rows are read from the file only when the map is empty, so
// values already kept are not replaced.
void PrefsStore::fall_back_to_memory(const PrefsFileProblem& problem) {
    log_error("Saved state " + file.string() + " cannot be used (" + problem.reason +
              "); this run keeps changes in memory only");
    // A sound file in a place we cannot write still shows the player's progress.
    if (!problem.damaged && values.empty()) {
        if (auto rows = PrefsDatabase::read_only(file)) values = std::move(*rows);
    }
}

}  // namespace zd
