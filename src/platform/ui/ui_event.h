#pragma once
// Events of UI widgets (a button's onClick, a slider's onValueChanged). Two kinds of
// listener: calls bound in scene data, each naming a target object, a component type on it, an
// operation of that type and an optional argument, found through reflection; and functions
// added at run time. Raising an event runs the bound calls, then the run-time listeners.
//
// In scene data:
//   "onClick": [
//     {"target": "Canvas/HUD", "component": "InGameGUI", "op": "paused_btn_pressed"},
//     {"target": "Menu", "component": "main_menu_1", "op": "level_btn_pressed", "arg": 5},
//     {"target": "Menu", "component": "main_menu_1", "op": "music_clicked",
//      "arg_object": "Canvas/Settings/Music"}]
// "arg" is a number, a text or true/false; "arg_object" the path of the object (or of the
// object carrying the component) that the operation takes. An operation of one argument bound
// with neither receives the event's own value (a slider's new value). The component "Object"
// stands for the target itself and offers "set_active" with true or false.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/reflect.h"

namespace zd {

struct PersistentCall {
    Ref<Object> target;
    std::string component;
    std::string op;
    Value arg;               // null: none
    Ref<Object> arg_object;  // when object_arg
    bool object_arg = false;

    // A target, component or operation that is gone skips the call (logged at debug level).
    void invoke(const Value& event_value) const;
};

template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "UI events carry at most one value");

public:
    using Listener = std::function<void(Args...)>;
    using Token = typename Event<Args...>::Token;

    std::vector<PersistentCall> calls;  // bound in scene data

    Token add_listener(Listener listener) { return listeners_.subscribe(std::move(listener)); }
    // Safe inside a listener: the removal takes effect once the raise is over.
    void remove_listener(Token token) { listeners_.unsubscribe(token); }
    // The run-time listeners only; the scene data's calls stay.
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }

    void invoke(Args... args) {
        const Value value = event_value(args...);
        const std::vector<PersistentCall> bound = calls;  // a call may change the list
        for (const PersistentCall& call : bound) call.invoke(value);
        listeners_.raise(args...);
    }

private:
    static Value event_value() { return Value(); }
    template <class A>
    static Value event_value(const A& a) {
        return FieldTraits<A>::to_json(a);
    }

    Event<Args...> listeners_;
};

template <>
struct FieldTraits<PersistentCall> {
    static Value to_json(const PersistentCall& call);
    static void from_json(const Value& j, PersistentCall& out, RefResolver& resolver);
    static void copy(PersistentCall& dst, const PersistentCall& src, const Remap& remap);
};

// Calls name their target objects.
template <>
struct ResolvedOnSet<PersistentCall> : std::true_type {};
template <class... Args>
struct ResolvedOnSet<UiEvent<Args...>> : std::true_type {};

template <class... Args>
struct FieldTraits<UiEvent<Args...>> {
    using List = FieldTraits<std::vector<PersistentCall>>;
    static Value to_json(const UiEvent<Args...>& e) { return List::to_json(e.calls); }
    static void from_json(const Value& j, UiEvent<Args...>& out, RefResolver& r) {
        List::from_json(j, out.calls, r);
    }
    // Copies take the bound calls; run-time listeners belong to the original.
    static void copy(UiEvent<Args...>& dst, const UiEvent<Args...>& src, const Remap& remap) {
        List::copy(dst.calls, src.calls, remap);
    }
};

}  // namespace zd
