#pragma once
// Reading and replacing the game's own small files without hanging on a FIFO, throwing on a
// folder or leaving a half-written file where a good one was.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zd {

// The whole of a regular file, or nullopt with `error` saying why not: missing, not a regular
// file (a FIFO would block start-up forever, a folder cannot be read), larger than
// `max_bytes` or unreadable. The error does not repeat the file's name.
std::optional<std::string> read_regular_file(const std::filesystem::path& file, std::string& error,
                                             std::size_t max_bytes = std::size_t(64) << 20);

// Replaces `file` with `contents`: written beside it, flushed to the disk, checked, then
// renamed over it. On any failure (a full disk, a size limit) the old file stays as it was
// and the error says why.
std::optional<std::string> replace_file(const std::filesystem::path& file,
                                        std::string_view contents);

}  // namespace zd
