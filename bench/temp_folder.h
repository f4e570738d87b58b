#pragma once
// A fresh folder under the system's temporary directory for one benchmark's saved state,
// removed with everything in it when it goes.

#include <filesystem>

namespace zd::bench {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zd::bench
