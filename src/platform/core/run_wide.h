#pragma once
// Run-wide state: values that outlive a scene but belong to one run of the game. Each lives in
// its engine, made on first use and gone with it, so a new engine (a test, a headless session)
// starts a fresh run with nothing left over from the last.
//
// A component type keeps its run-wide values in a nested `RunWide` struct:
//   struct RunWide { bool is_Race_Begin = false; };
//   engine.run_wide<game_starter>().is_Race_Begin = true;
// Any other type is its own run-wide state: engine.run_wide<GhostCache>().

#include <memory>
#include <typeindex>

namespace zd {

class Engine;

template <class T>
struct RunWideOf {
    using type = T;
};
template <class T>
requires requires {
    typename T::RunWide;
}
struct RunWideOf<T> {
    using type = typename T::RunWide;
};

namespace detail {
// The engine's slot for one run-wide type: empty until the first use fills it.
std::shared_ptr<void>& run_wide_slot(const Engine& engine, std::type_index type);
}  // namespace detail

template <class T>
typename RunWideOf<T>::type& run_wide(const Engine& engine) {
    using State = typename RunWideOf<T>::type;
    std::shared_ptr<void>& slot = detail::run_wide_slot(engine, typeid(State));
    if (!slot) slot = std::make_shared<State>();
    return *static_cast<State*>(slot.get());
}

}  // namespace zd
