/*
 * Keeps layer names and one ignore bit mask per layer. Changes write both rows of a pair, so the
 * lookups can read a single row and still give the same answer in either order.
 */
#include "platform/physics/layers.h"

#include "platform/base/log.h"

namespace zd::phys {

LayerTable::LayerTable() {
    names[0] = "Default";
}

void LayerTable::set_name(int layer, std::string name) {
    if (!valid(layer)) {
        log_warning("physics: layer " + std::to_string(layer) + " out of range, name ignored");
        return;
    }
    names[layer] = std::move(name);
}

int LayerTable::index(std::string_view name) const {
    // Layers without a name hold empty strings, so an empty query would otherwise match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

std::string_view LayerTable::name(int layer) const {
    return valid(layer) ? std::string_view(names[layer]) : std::string_view();
}

// Both indices must be valid, since they select rows and shift amounts directly. Ignoring 2 and 5
// sets bit 5 in row 2 and bit 2 in row 5.
void LayerTable::set_ignored(int a, int b, bool ignore) {
    if (ignore) {
        ignore_masks[a] |= 1u << b;
        ignore_masks[b] |= 1u << a;
    } else {
        ignore_masks[a] &= ~(1u << b);
        ignore_masks[b] &= ~(1u << a);
    }
}

bool LayerTable::ignored(int a, int b) const {
    return valid(a) && valid(b) && (ignore_masks[a] >> b) & 1u;
}

std::vector<std::pair<int, int>> LayerTable::ignored_pairs() const {
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < kLayerCount; ++a) {
        // Starting at a lists each pair once, including a layer that ignores itself.
        for (int b = a; b < kLayerCount; ++b) {
            if (ignored(a, b)) pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

std::uint32_t LayerTable::collision_mask(int layer) const {
    return valid(layer) ? ~ignore_masks[layer] : 0u;
}

}  // namespace zd::phys
