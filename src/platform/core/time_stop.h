#pragma once
// A screen that stops the game's time while it is up, and gives back the time scale it found
// when it goes: a store over the failure panel (already at 0) leaves it at 0, an ad over a
// speed zone gives back 1.8.

#include <optional>

#include "platform/core/time.h"

namespace zd {

class TimeStop {
public:
    // Stopping again keeps the scale found the first time, unless someone else has set
    // another one meanwhile: that is the one to give back.
    void stop(Time& time) {
        if (!found_ || time.time_scale != 0) found_ = time.time_scale;
        time.time_scale = 0;
    }
    // Nothing happens when this stop did not stop time.
    void restore(Time& time) {
        if (!found_) return;
        time.time_scale = *found_;
        found_.reset();
    }
    bool stopped() const { return found_.has_value(); }

private:
    std::optional<float> found_;
};

}  // namespace zd
