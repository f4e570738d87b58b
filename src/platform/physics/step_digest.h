#pragma once
// A running fingerprint of what the simulation did: every step's contact events and the pose
// and velocity of every moving body, hashed bit for bit. Two runs that print the same digest
// played the same race; one bit of difference anywhere changes it. The motion alone (poses and
// velocities) has a fingerprint of its own: a change to which contacts are reported, and to
// nothing else, leaves it as it was.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/types.h"

namespace zd::phys {

class StepDigest {
public:
    void add_step(const std::vector<Body*>& movers, const std::vector<ContactEvent>& contacts);
    std::uint64_t value() const { return hash_; }
    std::uint64_t motion() const { return motion_; }
    std::uint64_t steps() const { return steps_; }

private:
    static void add(std::uint64_t& hash, const void* data, std::size_t size);
    template <class T>
    void add_value(const T& value) {
        add(hash_, &value, sizeof value);
    }
    template <class T>
    void add_motion(const T& value) {
        add_value(value);
        add(motion_, &value, sizeof value);
    }

    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;  // FNV-1a
    std::uint64_t hash_ = kOffsetBasis;
    std::uint64_t motion_ = kOffsetBasis;
    std::uint64_t steps_ = 0;
};

}  // namespace zd::phys
