#include "bench/game_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "bench/figures.h"

namespace zd::bench {

std::filesystem::path GameProcess::executable() {
    return ZD_ZENDRIFT_EXECUTABLE;
}

GameProcess::GameProcess(std::vector<std::string> args) {
    args.insert(args.begin(),
                {executable().string(), "--headless", "--data-dir", data_dir_.path().string()});
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) fail("cannot make pipes");
    pid_ = fork();
    if (pid_ < 0) fail("cannot fork");
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_child_ = in[1];
    from_child_ = out[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        wait();
    }
    if (from_child_ >= 0) close(from_child_);
}

std::string GameProcess::read_line() {
    for (;;) {
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        char chunk[65536];
        const ssize_t n = ::read(from_child_, chunk, sizeof chunk);
        if (n <= 0) return {};
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

nlohmann::json GameProcess::request(nlohmann::json request) {
    request["id"] = next_id_++;
    const std::string line = request.dump() + "\n";
    if (::write(to_child_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        fail("the game does not take requests: " + request.dump());
    nlohmann::json answer = nlohmann::json::parse(read_line(), nullptr, false);
    if (!answer.is_object() || !answer.value("ok", false))
        fail(request.dump() + " was answered " + answer.dump());
    return answer;
}

long GameProcess::peak_rss_kb() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

int GameProcess::wait() {
    if (to_child_ >= 0) {
        close(to_child_);
        to_child_ = -1;
    }
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace zd::bench
