/*
 * Starts a program through two forks: the middle process exits as soon as it has forked, so the
 * program is orphaned and only the middle process needs waiting for. A close-on-exec pipe carries
 * the errno of a failed second fork or exec back to the caller.
 */
#include "platform/services/detached_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zd {
namespace {

// Between fork and exec only async-signal-safe calls: the game may run other threads.
[[noreturn]] void run_grandchild(char* const* argv, int report) {
    const pid_t grandchild = fork();
    if (grandchild != 0) {
        if (grandchild < 0) {
            const int e = errno;
            (void)!write(report, &e, sizeof e);
        }
        _exit(0);
    }
    // A new session has no controlling terminal, so a Ctrl-C typed at the game's terminal does not
    // reach the program.
    setsid();
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        // Copies made by dup2 do not inherit O_CLOEXEC, so they stay open across the exec.
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
    }
    execvp(argv[0], argv);
    const int e = errno;
    (void)!write(report, &e, sizeof e);
    _exit(127);
}

}  // namespace

bool start_detached(const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) {
        error = "no program given";
        return false;
    }
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // The write end closes on a successful exec, so an empty read means the program started.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child == 0) run_grandchild(argv.data(), report[1]);
    // Saved first because close() may overwrite errno.
    const int fork_errno = errno;
    // While the parent held its own write end open, the read below would never see the end of the
    // pipe.
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        error = std::strerror(fork_errno);
        return false;
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int child_errno = 0;
    ssize_t got;
    while ((got = read(report[0], &child_errno, sizeof child_errno)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof child_errno)) {
        error = std::strerror(child_errno);
        return false;
    }
    return true;
}

}  // namespace zd
