#pragma once
// What the fuzz targets share: a scratch folder of their own, whole-file writes, and a check
// that stops the run with a message (libFuzzer keeps the input that caused it).

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/base/log.h"

namespace zd::fuzz {

// A folder that lives as long as the process: in memory when the system offers /dev/shm, as
// the saved-state target syncs its files thousands of times a second.
inline const std::filesystem::path& scratch_dir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = base / "zd-fuzz-XXXXXX";
        std::filesystem::path made = mkdtemp(pattern.data());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch_dir(), ec);
        });
        return made;
    }();
    return dir;
}

inline void write_bytes(const std::filesystem::path& file, const std::uint8_t* data,
                        std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Millions of inputs each log a line or two: keep them off the terminal.
inline void quiet_log() {
    set_log_to_stderr(false);
}

// A broken promise of the code under test: report and abort, so the input is kept.
inline void require(bool ok, std::string_view what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace zd::fuzz
