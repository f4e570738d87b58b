/*
 * Holds the per-layer names and ignore masks behind lookups that tolerate an out-of-range layer;
 * set_ignored is the exception and needs valid indices.
 */
#pragma once
// Layer names and the symmetric matrix of layer pairs that never touch.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/physics/types.h"

namespace zd::phys {

class LayerTable {
public:
    LayerTable();

    static bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

    void set_name(int layer, std::string name);
    // Returns the lowest layer with this name, or -1 when there is none.
    int index(std::string_view name) const;
    std::string_view name(int layer) const;

    void set_ignored(int a, int b, bool ignore);
    bool ignored(int a, int b) const;
    std::vector<std::pair<int, int>> ignored_pairs() const;
    std::uint32_t collision_mask(int layer) const;

private:
    std::array<std::string, kLayerCount> names;
    // Bit b of row a means the pair is ignored; starting at zero lets all layers meet.
    std::array<std::uint32_t, kLayerCount> ignore_masks{};
};

}  // namespace zd::phys
