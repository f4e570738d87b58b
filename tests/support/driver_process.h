#pragma once
// Runs the real `zendrift --headless --drive` as a child process and talks the driver protocol
// with it over pipes, for end-to-end tests.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/child_process.h"
#include "support/temp_dir.h"

namespace zd::test {

class DriverProcess {
public:
    // Starts the game with a fresh data directory (kept when `data_dir` is given).
    explicit DriverProcess(std::vector<std::string> extra_args = {},
                           std::filesystem::path data_dir = {});
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;

    // Sends one request (an "id" is added) and returns the answer.
    nlohmann::json send(nlohmann::json request);
    // Sends and expects "ok": true; fails the test otherwise.
    nlohmann::json ok(nlohmann::json request);
    // Sends a raw line (for malformed requests).
    nlohmann::json send_line(const std::string& line);
    // Waits for the process to end and returns its exit status.
    int wait();
    void kill_hard();
    const std::filesystem::path& data_dir() const { return data_dir_; }
    static std::filesystem::path executable();

private:
    static std::vector<std::string> command(const std::filesystem::path& data_dir,
                                            std::vector<std::string> extra_args);

    int next_id_ = 1;
    bool own_dir_;
    std::filesystem::path data_dir_;
    ChildProcess child_;
};

}  // namespace zd::test
