/*
 * Gathers the touches reported in a step and compares them with the step before to find which
 * pairs began, kept or ended contact. Sorting by pair key puts a pair's reports together, deepest
 * first. The order is begin_step(), the discrete reports, index_discrete(), then lookups and any
 * further reports, and end_step() last, since it reshapes the list the lookups search.
 */
#include "platform/physics/contacts.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zd::phys {

namespace {

// The lower id fills the upper 32 bits, so keys sort by lower id first: ids 2 and 5 give
// 0x0000000200000005.
std::uint64_t pair_key(BodyId low, BodyId high) {
    return (std::uint64_t(low) << 32) | high;
}

std::uint64_t key_of(const Body& a, const Body& b) {
    return a.id < b.id ? pair_key(a.id, b.id) : pair_key(b.id, a.id);
}

ContactEvent with_phase(const ContactEvent& data, ContactPhase phase) {
    ContactEvent event = data;
    event.phase = phase;
    return event;
}

}  // namespace

void ContactTracker::begin_step() {
    std::swap(current, previous);
    current.clear();
    unheard.clear();
    discrete_ = 0;
}

void ContactTracker::touch(const Body& a, const Body& b, glm::vec3 point, glm::vec3 normal,
                           glm::vec3 relative_velocity, float separation) {
    // The lower id is stored first. If that swaps the sides, the normal and velocity change sign
    // too, so the normal still points toward the first body.
    const bool swap = b.id < a.id;
    const Body& low = swap ? b : a;
    const Body& high = swap ? a : b;
    const float sign = swap ? -1.f : 1.f;
    ContactEvent data{low.user,
                      high.user,
                      low.id,
                      high.id,
                      ContactPhase::Stay,
                      a.trigger || b.trigger ? ContactKind::Trigger : ContactKind::Collision,
                      point,
                      sign * normal,
                      sign * relative_velocity};
    const auto order = static_cast<std::uint32_t>(current.size());
    current.push_back({pair_key(low.id, high.id), separation, order, data});
}

void ContactTracker::touch_unheard(const Body& a, const Body& b, float separation) {
    unheard.push_back({key_of(a, b), separation});
}

bool ContactTracker::before(const Pair& x, const Pair& y) {
    if (x.key != y.key) return x.key < y.key;
    // Separation -0.2 sorts before -0.1; report order settles ties, because std::sort is not
    // stable.
    return x.separation != y.separation ? x.separation < y.separation : x.order < y.order;
}

void ContactTracker::index_discrete() {
    std::sort(current.begin(), current.end(), before);
    std::sort(unheard.begin(), unheard.end());
    // Later touches are appended behind this prefix, so it stays sorted for the search in
    // discrete_separation().
    discrete_ = current.size();
}

float ContactTracker::discrete_separation(const Body& a, const Body& b) const {
    const std::uint64_t key = key_of(a, b);
    const auto end = current.begin() + static_cast<std::ptrdiff_t>(discrete_);
    const auto deepest = std::lower_bound(current.begin(), end, key,
                                          [](const Pair& p, std::uint64_t k) { return p.key < k; });
    if (deepest != end && deepest->key == key) return deepest->separation;
    // Minus infinity sorts ahead of the pair's finite separations, so the search lands on its
    // deepest entry.
    const auto quiet = std::lower_bound(unheard.begin(), unheard.end(), Unheard{key, -std::numeric_limits<float>::infinity()});
    return quiet != unheard.end() && quiet->key == key ? quiet->separation
                                                       : std::numeric_limits<float>::infinity();
}

void ContactTracker::dedupe_current() {
    // Reports made after index_discrete() are still unsorted here, and std::unique keeps the first
    // of each run, the deepest.
    std::sort(current.begin(), current.end(), before);
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                  current.end());
}

// Merges two lists sorted by key, without duplicates. With pairs A and B before and B and C now,
// it emits Exit A, Stay B, Enter C. An Exit carries the previous step's data.
void ContactTracker::end_step() {
    dedupe_current();
    out.clear();
    auto now = current.begin();
    auto before = previous.begin();
    while (now != current.end() || before != previous.end()) {
        if (before == previous.end() || (now != current.end() && now->key < before->key)) {
            out.push_back(with_phase(now++->data, ContactPhase::Enter));
        } else if (now == current.end() || before->key < now->key) {
            out.push_back(with_phase(before++->data, ContactPhase::Exit));
        } else {
            out.push_back(with_phase(now++->data, ContactPhase::Stay));
            ++before;
        }
    }
}

}  // namespace zd::phys
