#pragma once
// A stable sort in place for the short lists sorted every frame (cameras by depth, root
// canvases by sorting order): std::stable_sort asks for a buffer each time, this never does.

#include <iterator>
#include <utility>

namespace zd {

template <class It, class Less>
void stable_sort_small(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto item = std::move(*i);
        It j = i;
        for (It before = std::prev(j); less(item, *before); --before) {
            *j = std::move(*before);
            j = before;
            if (before == first) break;
        }
        *j = std::move(item);
    }
}

}  // namespace zd
