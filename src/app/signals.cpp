#include "app/signals.h"

#include <signal.h>

namespace zd {
namespace {

volatile sig_atomic_t signalled = 0;

void on_quit_signal(int) {
    signalled = 1;
}

}  // namespace

void install_signal_handlers() {
    struct sigaction quit {};
    quit.sa_handler = on_quit_signal;
    sigemptyset(&quit.sa_mask);
    // No SA_RESTART: a driver waiting for its next request line wakes up and ends.
    quit.sa_flags = 0;
    sigaction(SIGTERM, &quit, nullptr);
    sigaction(SIGINT, &quit, nullptr);
    signal(SIGXFSZ, SIG_IGN);
}

bool quit_signalled() {
    return signalled != 0;
}

}  // namespace zd
