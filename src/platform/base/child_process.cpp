/*
 * Starts a program with fork and execv, its standard input and output joined to two pipes whose
 * other ends stay here. Text goes out through write() and comes back through read_line(), which
 * keeps what it has read ahead in buffer_. pid_ is positive only until the child has been waited
 * for, and to_child_ is -1 once the input is closed, so the ending methods can be called
 * repeatedly and in any order.
 */
#include "platform/base/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace zd {

ChildProcess::ChildProcess(std::vector<std::string> argv) {
    // Close-on-exec, so that a second child started meanwhile never holds this one's pipes
    // open (its input would then never end).
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
        // Copies made by dup2 lack the close-on-exec flag, so these two survive execv.
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        // execv finds the end of the list by this null pointer.
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv failed. _exit skips the exit handlers and output buffers copied
        // from the parent; wait() then returns 127.
        _exit(127);
    }
    close(in[0]);
    // While the parent held this end open, reading would never see the end of the child's output.
    close(out[1]);
    to_child_ = in[1];
    from_child_ = out[0];
}

ChildProcess::~ChildProcess() {
    finish(std::chrono::milliseconds(0));
    if (from_child_ >= 0) close(from_child_);
}

bool ChildProcess::write(std::string_view text) {
    if (to_child_ < 0) return false;
    return ::write(to_child_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::string ChildProcess::read_line() {
    for (;;) {
        // One read may bring several lines: from "a\nb\nc", "a" and "b" are returned in turn, and
        // "c" stays until its newline comes.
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

int ChildProcess::wait() {
    // A child that reads until its input ends would otherwise never finish, and waitpid would
    // block.
    close_input();
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ChildProcess::finish(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return;
    close_input();
    const auto until = std::chrono::steady_clock::now() + grace;
    int status = 0;
    // Zero means the child still runs. With no grace, a running child is killed on the first pass.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) {
            kill_hard();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
}

void ChildProcess::kill_hard() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    wait();
}

void ChildProcess::close_input() {
    if (to_child_ < 0) return;
    close(to_child_);
    to_child_ = -1;
}

}  // namespace zd
