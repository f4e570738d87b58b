#include "platform/physics/contacts.h"

#include <algorithm>
#include <utility>

namespace zd::phys {

namespace {

std::uint64_t pair_key(BodyId low, BodyId high) {
    return (std::uint64_t(low) << 32) | high;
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
}

void ContactTracker::touch(const Body& a, const Body& b, glm::vec3 point, glm::vec3 normal,
                           glm::vec3 relative_velocity, float separation) {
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

bool ContactTracker::touching(const Body& a, const Body& b) const {
    const std::uint64_t key = a.id < b.id ? pair_key(a.id, b.id) : pair_key(b.id, a.id);
    return std::any_of(current.begin(), current.end(),
                       [key](const Pair& pair) { return pair.key == key; });
}

void ContactTracker::dedupe_current() {
    std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.separation != y.separation ? x.separation < y.separation : x.order < y.order;
    });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                  current.end());
}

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
