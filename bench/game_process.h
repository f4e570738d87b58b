#pragma once
// The real `zendrift` executable as a child process, for the figures that belong to a whole
// process: start-up time, peak memory, the speed the executable itself prints. It talks the
// automation driver's JSON lines when started with --drive.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/temp_folder.h"
#include "platform/base/child_process.h"

namespace zd::bench {

class GameProcess {
public:
    // Starts `zendrift --headless ARGS...` on a fresh data folder of its own.
    explicit GameProcess(std::vector<std::string> args);
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // One driver request and its answer; a refused request or a dead process fails the bench.
    nlohmann::json request(nlohmann::json request);
    // The next line the process writes; empty once it has ended.
    std::string read_line();
    // The process's peak resident memory so far (VmHWM), in kB.
    long peak_rss_kb() const;
    // Closes its input and waits; returns the exit status.
    int wait();

    static std::filesystem::path executable();

private:
    static std::vector<std::string> command(const std::filesystem::path& data_dir,
                                            std::vector<std::string> args);

    int next_id_ = 1;
    TempFolder data_dir_;
    ChildProcess child_;
};

}  // namespace zd::bench
