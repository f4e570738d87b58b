#pragma once
// Turns "these two bodies touch during this step" into Enter, Stay and Exit events. Pairs are
// copied by value, so a body destroyed between steps still gets a well-formed Exit.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/types.h"

namespace zd::phys {

class ContactTracker {
public:
    void begin_step();
    // `normal` points from b toward a; `separation` is negative when the bodies overlap. The
    // deepest report of a pair in a step wins; of equally deep ones, the first.
    void touch(const Body& a, const Body& b, glm::vec3 point, glm::vec3 normal,
               glm::vec3 relative_velocity, float separation);
    // A touch nobody hears: no event, but discrete_separation() knows of it (the sweeps ask).
    void touch_unheard(const Body& a, const Body& b, float separation);
    // Call once the discrete pass has reported: its reports can then be looked up quickly.
    void index_discrete();
    // The deepest separation the discrete pass reported for the pair in this step; none is
    // +infinity.
    float discrete_separation(const Body& a, const Body& b) const;
    void end_step();
    const std::vector<ContactEvent>& events() const { return out; }

private:
    struct Pair {
        std::uint64_t key;
        float separation;
        std::uint32_t order;  // of the reports in this step
        ContactEvent data;  // phase unused
    };

    // A pair's reports together, the deepest first; of equally deep ones, the first made.
    static bool before(const Pair& x, const Pair& y);
    void dedupe_current();

    struct Unheard {
        std::uint64_t key;
        float separation;
        bool operator<(const Unheard& other) const {
            return key != other.key ? key < other.key : separation < other.separation;
        }
    };

    std::vector<Pair> current, previous;
    std::vector<Unheard> unheard;
    std::size_t discrete_ = 0;  // reports in `current` that index_discrete() sorted
    std::vector<ContactEvent> out;
};

}  // namespace zd::phys
