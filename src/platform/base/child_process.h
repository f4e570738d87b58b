#pragma once
// Another program run as a child with pipes on its standard input and output, read a line at a
// time: the game's own executable driven by the tests and the benchmarks.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

class ChildProcess {
public:
    // Starts argv[0] with the arguments; throws std::runtime_error when it cannot.
    explicit ChildProcess(std::vector<std::string> argv);
    // Ends the child as finish(grace) would, with no grace.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Writes all of `text` to the child's input; false once the child no longer reads.
    bool write(std::string_view text);
    // The next line the child writes, without its newline; empty once its output has ended.
    std::string read_line();
    // Closes the child's input and waits for it to end; returns its exit status (128 + the
    // signal when a signal ended it), or -1 when it had already been waited for.
    int wait();
    // Closes the child's input, gives it `grace` to end on its own, then kills it.
    void finish(std::chrono::milliseconds grace);
    void kill_hard();  // SIGKILL, then wait
    pid_t pid() const { return pid_; }

private:
    void close_input();

    pid_t pid_ = -1;
    int to_child_ = -1;
    int from_child_ = -1;
    std::string buffer_;
};

}  // namespace zd
