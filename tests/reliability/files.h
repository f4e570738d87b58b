#pragma once
// The files a run of the game leaves in its data folder, as the reliability tests and the
// saved-state fuzz target read them.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zd::test {

inline std::string read_whole_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saved-state files moved aside as damaged in `dir`, oldest name first, without their -wal
// and -shm companions.
inline std::vector<std::filesystem::path> damaged_copies(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// How many transactions the saved state's write-ahead log holds: its commit frames (a frame
// header whose "database size after commit" is set) of the log's current generation (salts).
inline int wal_commits(const std::filesystem::path& data_dir) {
    const std::string wal = read_whole_file(data_dir / "prefs.sqlite-wal");
    auto u32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(wal[at])) << 24) |
               (std::uint32_t(std::uint8_t(wal[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(wal[at + 2])) << 8) | std::uint8_t(wal[at + 3]);
    };
    if (wal.size() < 32) return 0;
    const std::size_t page = u32(8), frame = 24 + page;
    int commits = 0;
    for (std::size_t at = 32; at + frame <= wal.size(); at += frame) {
        if (u32(at + 8) != u32(16) || u32(at + 12) != u32(20)) break;  // an older generation
        commits += u32(at + 4) != 0;
    }
    return commits;
}

}  // namespace zd::test
