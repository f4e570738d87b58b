#pragma once
// Timed sequences: cooperative routines owned by a component, written as C++20 coroutines.
//
//   Sequence game_starter::release_after_flag() {
//       co_await wait_real_seconds(1.8);
//       racing_Flag->set_active(false);
//       ...
//   }
//   start_sequence(release_after_flag());
//
// A sequence runs at once up to its first wait, then resumes on the frame loop after the
// per-frame hooks. Scaled waits stand still while the time scale is 0; real-time waits do not.
// It ends when its owner is deactivated or destroyed, or when the owner stops it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace zd {

class Engine;

struct SequenceWait {
    enum class Kind { none, frames, scaled, real, condition };
    Kind kind = Kind::none;
    std::int64_t frames = 0;          // frames still to pass
    double until = 0;                 // game clock or real clock to reach
    std::function<bool()> condition;  // resumes once true
    std::uint64_t since_frame = 0;    // the frame the wait began (never resumes in that frame)
};

// Shared by a sequence and the sequences it awaits: the innermost one is resumed.
struct SequenceState {
    Engine* engine = nullptr;  // whose clocks the waits read
    SequenceWait wait;
    std::coroutine_handle<> leaf;
    bool finished = false;
};

class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    if (p.state) p.state->leaf = p.continuation;
                    return p.continuation;
                }
                if (p.state) p.state->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting another sequence runs it inside this one, to its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& child = handle_.promise();
        child.state = parent.promise().state;
        child.continuation = parent;
        if (child.state) child.state->leaf = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// The wait awaitables. They need the engine's clocks, so they are filled in by the scheduler.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter wait_frames(std::int64_t frames = 1);
WaitAwaiter wait_seconds(double scaled_seconds);
WaitAwaiter wait_real_seconds(double real_seconds);
WaitAwaiter wait_until(std::function<bool()> condition);
// Waits for anything with a done() (a web request, a background scene load).
template <class Pending>
WaitAwaiter wait_for(std::shared_ptr<Pending> pending) {
    return wait_until([p = std::move(pending)] { return !p || p->done(); });
}

}  // namespace zd
