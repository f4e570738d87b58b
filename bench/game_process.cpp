/*
 * Runs the game executable as a child process on its own temporary data folder and exchanges one
 * JSON line per request with it. Trouble in starting it or in a request ends the whole benchmark
 * run through fail(), so callers need no error checks.
 */
#include "bench/game_process.h"

#include <cstdlib>
#include <fstream>

#include "bench/figures.h"

namespace zd::bench {

std::filesystem::path GameProcess::executable() {
    return ZD_ZENDRIFT_EXECUTABLE;
}

std::vector<std::string> GameProcess::command(const std::filesystem::path& data_dir,
                                              std::vector<std::string> args) {
    // Fixed options go in front: {"--drive"} becomes the executable, --headless, --data-dir, the
    // folder, --drive.
    args.insert(args.begin(),
                {executable().string(), "--headless", "--data-dir", data_dir.string()});
    return args;
}

// The function-level try also covers the member initialisers, so a child that throws on starting
// ends in fail(). data_dir_ is declared before child_, so its path exists by then.
GameProcess::GameProcess(std::vector<std::string> args) try
    : child_(command(data_dir_.path(), std::move(args))) {
} catch (const std::exception& e) {
    fail(e.what());
}

std::string GameProcess::read_line() {
    return child_.read_line();
}

nlohmann::json GameProcess::request(nlohmann::json request) {
    request["id"] = next_id_++;
    if (!child_.write(request.dump() + "\n"))
        fail("the game does not take requests: " + request.dump());
    // With exceptions off, bad JSON gives a discarded value, which is not an object. An empty line
    // from an ended process therefore fails in the check below.
    nlohmann::json answer = nlohmann::json::parse(read_line(), nullptr, false);
    if (!answer.is_object() || !answer.value("ok", false))
        fail(request.dump() + " was answered " + answer.dump());
    return answer;
}

// Reads /proc, so call it while the child still runs, before wait(). atol starts after the six
// characters of "VmHWM:", skips blanks and stops at the unit; 0 means no such line was found.
long GameProcess::peak_rss_kb() const {
    std::ifstream status("/proc/" + std::to_string(child_.pid()) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

int GameProcess::wait() {
    return child_.wait();
}

}  // namespace zd::bench
