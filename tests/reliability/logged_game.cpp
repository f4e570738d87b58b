/*
 * Starts the game as a child process and finds its pid by comparing the children listed before and
 * after the launch. Standard error is redirected just for that launch, so the game inherits the
 * log file while the test gets its own stream back. Requests then go through the driver, and the
 * log is read from disk on demand.
 */
#include "reliability/logged_game.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// The processes this one started and has not yet waited for.
std::set<pid_t> child_processes() {
    std::set<pid_t> found;
    std::error_code ec;
    // Children are listed per thread, so all threads are visited; if /proc can't be read, the set
    // stays empty.
    for (const auto& task : fs::directory_iterator("/proc/self/task", ec)) {
        std::ifstream in(task.path() / "children");
        for (pid_t pid; in >> pid;) found.insert(pid);
    }
    return found;
}

// Points this process's standard error at a file while it lives; a child started meanwhile
// keeps the file as its own standard error.
class StderrToFile {
public:
    explicit StderrToFile(const fs::path& file) : saved_(::dup(2)) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (saved_ < 0 || fd < 0) throw std::runtime_error("cannot redirect to " + file.string());
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrToFile() {
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int saved_;
};

}  // namespace

LoggedGame::LoggedGame(const fs::path& data_dir, const fs::path& stderr_file,
                       std::vector<std::string> extra_args)
    : stderr_file_(stderr_file) {
    const auto before = child_processes();
    {
        StderrToFile redirect(stderr_file);
        process_ = std::make_unique<DriverProcess>(std::move(extra_args), data_dir);
    }
    // With no new child pid_ stays -1, which the kill test rejects; with several, the highest
    // wins, as the set is ordered.
    for (pid_t pid : child_processes())
        if (!before.count(pid)) pid_ = pid;
}

nlohmann::json LoggedGame::try_send(nlohmann::json request) {
    request["id"] = next_id_++;
    nlohmann::json answer = process_->send_line(request.dump());
    // Anything but a JSON object becomes null, the callers' sign that the game is gone.
    return answer.is_object() ? answer : nlohmann::json();
}

std::string LoggedGame::reported() const {
    return read_whole_file(stderr_file_);
}

std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

}  // namespace zd::test
