#pragma once
// The real game under the automation driver, with what it reports kept: its standard error
// goes to a file, so the lines it writes before the driver answers (the saved state is opened
// first) can be read, also when the data folder itself cannot be written.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "reliability/files.h"
#include "support/driver_process.h"

namespace zd::test {

class LoggedGame {
public:
    LoggedGame(const std::filesystem::path& data_dir, const std::filesystem::path& stderr_file,
               std::vector<std::string> extra_args = {});

    DriverProcess& driver() { return *process_; }
    // One request without test expectations: null once the process is gone (killed).
    nlohmann::json try_send(nlohmann::json request);
    pid_t pid() const { return pid_; }
    // Everything the game wrote to standard error so far.
    std::string reported() const;

private:
    std::filesystem::path stderr_file_;
    pid_t pid_ = -1;
    std::unique_ptr<DriverProcess> process_;
    int next_id_ = 1;
};

// The lines of `text` that hold `part`.
std::vector<std::string> lines_with(const std::string& text, const std::string& part);

// What the saved state reports about its file: every such line names "Saved state".
inline constexpr const char* kStoreReport = "Saved state";

}  // namespace zd::test
