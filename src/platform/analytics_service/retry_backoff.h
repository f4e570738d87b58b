#pragma once
// Exponential back-off between failed uploads: 1 s after the first failure, doubling after
// each further one, at most 5 minutes; a success clears it.

#include <algorithm>
#include <chrono>

namespace zd::analytics {

class RetryBackoff {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds first_delay{1};
    static constexpr std::chrono::seconds max_delay{300};

    bool ready(Clock::time_point now) const { return now >= next_try_; }
    void failed(Clock::time_point now) {
        delay_ = delay_ == Clock::duration::zero()
                     ? Clock::duration(first_delay)
                     : std::min<Clock::duration>(delay_ * 2, max_delay);
        next_try_ = now + delay_;
    }
    void succeeded() {
        delay_ = Clock::duration::zero();
        next_try_ = Clock::time_point::min();
    }
    // Zero when the last upload did not fail.
    Clock::duration delay() const { return delay_; }

private:
    Clock::duration delay_ = Clock::duration::zero();
    Clock::time_point next_try_ = Clock::time_point::min();
};

}  // namespace zd::analytics
