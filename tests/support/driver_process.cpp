#include "support/driver_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

namespace zd::test {

std::filesystem::path fresh_temp_dir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path DriverProcess::executable() {
    return std::filesystem::path(ZD_BINARY_DIR) / "src" / "app" / "zendrift";
}

DriverProcess::DriverProcess(std::vector<std::string> extra_args, std::filesystem::path data_dir) {
    own_dir_ = data_dir.empty();
    data_dir_ = own_dir_ ? fresh_temp_dir("zd_drive") : data_dir;
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args = {executable().string(), "--headless", "--drive",
                                     "--data-dir", data_dir_.string()};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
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

DriverProcess::~DriverProcess() {
    if (pid_ > 0) {
        if (to_child_ >= 0) close(to_child_);
        int status = 0;
        // Closing stdin ends the driver; a stuck child is killed.
        for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    if (from_child_ >= 0) close(from_child_);
    if (own_dir_) std::filesystem::remove_all(data_dir_);
}

std::string DriverProcess::read_line() {
    for (;;) {
        auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        char chunk[65536];
        ssize_t n = ::read(from_child_, chunk, sizeof chunk);
        if (n <= 0) return {};
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

nlohmann::json DriverProcess::send_line(const std::string& line) {
    std::string l = line + "\n";
    if (::write(to_child_, l.data(), l.size()) != static_cast<ssize_t>(l.size())) return nullptr;
    std::string answer = read_line();
    if (answer.empty()) return nullptr;
    return nlohmann::json::parse(answer, nullptr, false);
}

nlohmann::json DriverProcess::send(nlohmann::json request) {
    request["id"] = next_id_++;
    nlohmann::json answer = send_line(request.dump());
    EXPECT_TRUE(answer.is_object()) << "no answer to " << request.dump();
    if (answer.is_object()) EXPECT_EQ(answer["id"], request["id"]);
    return answer;
}

nlohmann::json DriverProcess::ok(nlohmann::json request) {
    nlohmann::json answer = send(request);
    EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump();
    return answer;
}

int DriverProcess::wait() {
    if (to_child_ >= 0) {
        close(to_child_);
        to_child_ = -1;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void DriverProcess::kill_hard() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    wait();
}

}  // namespace zd::test
