/*
 * Keeps one encoded run per level, as a file under the preferences folder or, when that folder is
 * empty, in a map held by the engine. Both ways store the same bytes, so loading passes through
 * decode_run and the same checks in either case. Loading answers a failure with no run, and saving
 * with false.
 */
#include "replay/ghost_store.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "common/prefs.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/services/prefs_store.h"
#include "replay/ghost_codec.h"

namespace zd::replay {
namespace {

constexpr std::uintmax_t kLargestGhost = 16 * 1024 * 1024;

// An empty path is passed on as it is: appending to it would give a relative "ghosts" folder, and
// callers test for empty to choose memory.
std::filesystem::path folder(const Engine& engine) {
    const auto data_dir = prefs::store(engine).folder();
    return data_dir.empty() ? data_dir : data_dir / "ghosts";
}

std::filesystem::path file_of(const Engine& engine, int level) {
    return folder(engine) / ("level_" + std::to_string(level) + ".ghost");
}

// The ghosts of a run whose store keeps no folder: they go with its engine.
struct MemoryGhosts {
    std::map<int, Bytes> by_level;
};

std::map<int, Bytes>& in_memory(const Engine& engine) {
    return engine.run_wide<MemoryGhosts>().by_level;
}

std::optional<Bytes> read_bytes(const Engine& engine, int level) {
    if (folder(engine).empty()) {
        auto it = in_memory(engine).find(level);
        return it == in_memory(engine).end() ? std::nullopt : std::optional<Bytes>(it->second);
    }
    const auto file = file_of(engine, level);
    std::error_code ec;
    // A level without a ghost is ordinary, so this returns without a log line.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    // Checked before reading, so that an oversized file is never pulled into memory.
    if (ec || size > kLargestGhost) {
        log_warning("Ghost " + file.string() + " ignored: " + (ec ? ec.message() : "too large"));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open leaves the stream neither good nor at its end.
    if (!in.good() && !in.eof()) {
        log_warning("Ghost " + file.string() + " ignored: it cannot be read");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<RunRecording> load_best_run(const Engine& engine, int level) {
    const auto bytes = read_bytes(engine, level);
    if (!bytes) return std::nullopt;
    const std::string where = folder(engine).empty() ? "of level " + std::to_string(level)
                                                     : file_of(engine, level).string();
    auto decoded = decode_run(*bytes);
    if (auto* why = std::get_if<std::string>(&decoded)) {
        log_warning("Ghost " + where + " ignored: " + *why);
        return std::nullopt;
    }
    auto& run = std::get<RunRecording>(decoded);
    // Intact bytes may still be the wrong run: a level 3 file renamed to level 4 decodes well but
    // carries level 3 in its header.
    if (run.level != level || !run.won() || run.frames.empty()) {
        log_warning("Ghost " + where + " ignored: it holds " +
                    (run.level != level ? "a run of level " + std::to_string(run.level)
                                        : std::string("no finished run")));
        return std::nullopt;
    }
    // `run` is a reference into the variant, so without the move all frames would be copied.
    return std::move(run);
}

bool save_best_run(const Engine& engine, const RunRecording& run) {
    const Bytes bytes = encode_run(run);
    if (folder(engine).empty()) {
        in_memory(engine)[run.level] = bytes;
        return true;
    }
    const auto file = file_of(engine, run.level);
    auto part = file;
    part += ".part";
    std::error_code ec;
    // The error is not tested here, since without the folder the write below fails and is reported
    // there.
    std::filesystem::create_directories(folder(engine), ec);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the stream's state before
        // the old ghost is replaced.
        out.flush();
        if (!out) {
            log_error("Ghost " + file.string() + " not saved: writing " + part.string() + " failed");
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    // The block above has closed the stream; some platforms refuse to rename an open file.
    std::filesystem::rename(part, file, ec);
    if (ec) {
        log_error("Ghost " + file.string() + " not saved: " + ec.message());
        // Logged first, because this call overwrites `ec`.
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

bool ghosts_enabled(const Engine& engine) {
    return prefs::get_int(engine, saved::ghost_off) != 1;
}

}  // namespace zd::replay
