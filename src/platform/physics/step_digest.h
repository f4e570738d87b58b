#pragma once
// A running fingerprint of what the simulation did: every step's contact events and the pose
// and velocity of every moving body, hashed bit for bit. Two runs that print the same digest
// played the same race; one bit of difference anywhere changes it.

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
    std::uint64_t steps() const { return steps_; }

private:
    void add(const void* data, std::size_t size);
    template <class T>
    void add_value(const T& value) {
        add(&value, sizeof value);
    }

    std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a offset basis
    std::uint64_t steps_ = 0;
};

}  // namespace zd::phys
