#pragma once
// Test folders under the system's temporary directory. A TempDir removes its folder when it
// goes out of scope, whatever the test did inside, so no run leaves folders behind.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace zd::test {

// A fresh empty folder, named after the process so parallel runs never share one; the caller
// removes it (prefer TempDir).
inline std::filesystem::path fresh_temp_dir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class TempDir {
public:
    explicit TempDir(const std::string& prefix) : path_(fresh_temp_dir(prefix)) {}
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace zd::test
