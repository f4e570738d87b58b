#pragma once
// Generational handles: an id names one slot and the generation it was issued in, so an id
// kept after its resource was destroyed (and its slot reused) reads as missing, never as the
// new resource.

#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

namespace zd::gfx {

template <typename Tag>
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: the empty handle

    bool empty() const { return generation == 0; }
    explicit operator bool() const { return !empty(); }
    auto operator<=>(const Handle&) const = default;
};

template <typename Id, typename T>
class HandlePool {
public:
    Id insert(T value) {
        std::uint32_t index;
        if (!free_slots.empty()) {
            index = free_slots.back();
            free_slots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        Slot& slot = slots[index];
        slot.value = std::move(value);
        slot.used = true;
        ++count;
        return Id{index, slot.generation};
    }

    T* get(Id id) {
        if (id.empty() || id.index >= slots.size()) return nullptr;
        Slot& slot = slots[id.index];
        return slot.used && slot.generation == id.generation ? &slot.value : nullptr;
    }
    const T* get(Id id) const { return const_cast<HandlePool*>(this)->get(id); }

    // Removes the value and hands it back so the caller can release what it holds.
    bool take(Id id, T& out) {
        T* value = get(id);
        if (!value) return false;
        out = std::move(*value);
        Slot& slot = slots[id.index];
        slot.value = T{};
        slot.used = false;
        if (++slot.generation == 0) slot.generation = 1;
        free_slots.push_back(id.index);
        --count;
        return true;
    }

    bool erase(Id id) {
        T dropped;
        return take(id, dropped);
    }

    template <typename F>
    void for_each(F&& visit) {
        for (Slot& slot : slots) {
            if (slot.used) visit(slot.value);
        }
    }

    std::size_t size() const { return count; }

private:
    struct Slot {
        T value{};
        std::uint32_t generation = 1;
        bool used = false;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free_slots;
    std::size_t count = 0;
};

}  // namespace zd::gfx
