#pragma once
// Slot helpers of the house-ad views: entries by slot number over built-in lists that the
// scene data sizes, and taking over the native games downloaded by Get_Data_From_Server.

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/ui/picture.h"

namespace zd {

class Get_Data_From_Server;
class Object;

namespace ads {

// The entry of slot i, or an empty one when the list has no such slot.
template <class T>
T entry(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)]
                                                               : T();
}

// Stores into slot i, growing the list when it is shorter.
template <class T>
void put(std::vector<T>& list, int i, T value) {
    if (i < 0) return;
    const auto at = static_cast<std::size_t>(i);
    if (list.size() <= at) list.resize(at + 1);
    list[at] = std::move(value);
}

// Deactivates every object of the list, then activates the one at `index` (none when the
// index is outside the list).
void show_only(const std::vector<Ref<Object>>& objects, int index);

struct GameSlots {
    std::vector<Asset<Picture>>& images;
    std::vector<std::string>& names;
    std::vector<std::string>& links;
};

// Slot by slot, a downloaded icon with its link and name replaces the view's own entry,
// unless its link points to this game itself.
void take_over_native_games(const Get_Data_From_Server& server, const std::string& own_package,
                            GameSlots view);

// Whether a downloaded link may be shown: it points to another game than this one.
bool links_elsewhere(const std::string& link, const std::string& own_package);

}  // namespace ads
}  // namespace zd
