#include "replay/ghost_store.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "common/prefs.h"
#include "platform/base/log.h"
#include "platform/services/prefs_store.h"
#include "replay/ghost_codec.h"

namespace zd::replay {
namespace {

constexpr std::uintmax_t kLargestGhost = 16 * 1024 * 1024;

std::filesystem::path folder() {
    const auto data_dir = prefs::store().folder();
    return data_dir.empty() ? data_dir : data_dir / "ghosts";
}

std::filesystem::path file_of(int level) {
    return folder() / ("level_" + std::to_string(level) + ".ghost");
}

std::map<int, Bytes>& in_memory() {
    static std::map<int, Bytes> ghosts;
    return ghosts;
}

std::optional<Bytes> read_bytes(int level) {
    if (folder().empty()) {
        auto it = in_memory().find(level);
        return it == in_memory().end() ? std::nullopt : std::optional<Bytes>(it->second);
    }
    const auto file = file_of(level);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kLargestGhost) {
        log_warning("Ghost " + file.string() + " ignored: " + (ec ? ec.message() : "too large"));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        log_warning("Ghost " + file.string() + " ignored: it cannot be read");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<RunRecording> load_best_run(int level) {
    const auto bytes = read_bytes(level);
    if (!bytes) return std::nullopt;
    const std::string where = folder().empty() ? "of level " + std::to_string(level)
                                               : file_of(level).string();
    auto decoded = decode_run(*bytes);
    if (auto* why = std::get_if<std::string>(&decoded)) {
        log_warning("Ghost " + where + " ignored: " + *why);
        return std::nullopt;
    }
    auto& run = std::get<RunRecording>(decoded);
    if (run.level != level || !run.won() || run.frames.empty()) {
        log_warning("Ghost " + where + " ignored: it holds " +
                    (run.level != level ? "a run of level " + std::to_string(run.level)
                                        : std::string("no finished run")));
        return std::nullopt;
    }
    return std::move(run);
}

bool save_best_run(const RunRecording& run) {
    const Bytes bytes = encode_run(run);
    if (folder().empty()) {
        in_memory()[run.level] = bytes;
        return true;
    }
    const auto file = file_of(run.level);
    auto part = file;
    part += ".part";
    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            log_error("Ghost " + file.string() + " not saved: writing " + part.string() + " failed");
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        log_error("Ghost " + file.string() + " not saved: " + ec.message());
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

bool ghosts_enabled() { return prefs::get_int("ghost_off") != 1; }

}  // namespace zd::replay
