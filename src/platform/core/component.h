#pragma once
// Components: the behaviour attached to objects. The engine calls the hooks below; a component
// overrides those it needs. Hooks run only while the component's object is active in the
// hierarchy (and, for behaviours, while the component is enabled).

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace zd {

class Object;
class Engine;

// What a physics contact tells each of the two objects.
struct Contact {
    Object* other = nullptr;              // the other object
    Component* other_collider = nullptr;  // its collider component, when there is one
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 relative_velocity{0};
};

// The contact hooks, as bits: which of them a component type overrides.
enum ContactHook : unsigned {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kCollisionEnter = 8,
    kCollisionStay = 16,
    kCollisionExit = 32,
};
inline constexpr unsigned kTriggerHooks = kTriggerEnter | kTriggerStay | kTriggerExit;
inline constexpr unsigned kCollisionHooks = kCollisionEnter | kCollisionStay | kCollisionExit;
inline constexpr unsigned kAllContactHooks = kTriggerHooks | kCollisionHooks;

class Component : public Trackable {
public:
    static const TypeInfo& static_type();
    virtual const TypeInfo& type() const { return static_type(); }
    static void describe(Describe<Component>&) {}

    Object& object() const { return *object_; }
    Object* object_ptr() const { return object_; }
    Engine& engine() const;

    // The enabled switch. Disabled components get no per-frame, physics-step or contact hooks.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool active_and_enabled() const;

    // Timed sequences owned by this component.
    void start_sequence(Sequence sequence, std::string name = {});
    void stop_sequences();
    void stop_sequence(std::string_view name);

    // Hooks.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() { skip_update_ = true; }
    virtual void late_update() { skip_late_update_ = true; }
    virtual void fixed_update() { skip_fixed_update_ = true; }
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(const Contact&) {}
    virtual void on_trigger_stay(const Contact&) {}
    virtual void on_trigger_exit(const Contact&) {}
    virtual void on_collision_enter(const Contact&) {}
    virtual void on_collision_stay(const Contact&) {}
    virtual void on_collision_exit(const Contact&) {}
    virtual void on_pre_render() {}
    virtual void on_post_render() {}
    virtual void on_application_pause(bool /*paused*/) {}

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // The contact hooks this component overrides; all of them for a class that is not
    // described itself (its description would be its base's).
    unsigned contact_hooks() const { return contact_hooks_; }

private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // on_enable ran and on_disable has not yet
    bool destroyed_ = false;
    bool skip_update_ = false;
    bool skip_late_update_ = false;
    bool skip_fixed_update_ = false;
    unsigned char contact_hooks_ = kAllContactHooks;  // worked out when added to an object
};

namespace detail {

using ContactHookMember = void (Component::*)(const Contact&);

// True while T still has Component's own (empty) hook: a class that overrides it, or hides it
// from view, is taken to listen.
#define ZD_KEEPS_HOOK(hook)                                                               \
    template <class T>                                                                    \
    concept keeps_##hook = requires {                                                     \
        { &T::hook } -> std::same_as<ContactHookMember>;                                  \
    };
ZD_KEEPS_HOOK(on_trigger_enter)
ZD_KEEPS_HOOK(on_trigger_stay)
ZD_KEEPS_HOOK(on_trigger_exit)
ZD_KEEPS_HOOK(on_collision_enter)
ZD_KEEPS_HOOK(on_collision_stay)
ZD_KEEPS_HOOK(on_collision_exit)
#undef ZD_KEEPS_HOOK

}  // namespace detail

template <class T>
constexpr unsigned contact_hooks_of() {
    unsigned hooks = 0;
    if constexpr (!detail::keeps_on_trigger_enter<T>) hooks |= kTriggerEnter;
    if constexpr (!detail::keeps_on_trigger_stay<T>) hooks |= kTriggerStay;
    if constexpr (!detail::keeps_on_trigger_exit<T>) hooks |= kTriggerExit;
    if constexpr (!detail::keeps_on_collision_enter<T>) hooks |= kCollisionEnter;
    if constexpr (!detail::keeps_on_collision_stay<T>) hooks |= kCollisionStay;
    if constexpr (!detail::keeps_on_collision_exit<T>) hooks |= kCollisionExit;
    return hooks;
}

// Game behaviours derive from Behaviour (a Component with the enabled switch shown to designers).
class Behaviour : public Component {
    ZD_COMPONENT(Behaviour, Component)
public:
    static void describe(Describe<Behaviour>&) {}
};

// `dynamic_cast<T*>(c)` for the look-ups that run every frame (get_component, the UI walk,
// find_objects_of_type). A failed dynamic_cast compares type names along the whole class
// hierarchy; the answer only depends on the component's dynamic type, so it is remembered per
// type (keyed by its type_info, a table per T and thread, a clash just asks again).
template <class T>
T* component_cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> && requires { static_cast<T*>(c); }) {
        if (!c) return nullptr;
        struct Answer {
            const std::type_info* type;
            bool is;
        };
        constexpr std::size_t kSlots = 64;
        thread_local Answer answers[kSlots] = {};
        const std::type_info* type = &typeid(*c);
        Answer& a = answers[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
        if (a.type != type) a = {type, dynamic_cast<T*>(c) != nullptr};
        return a.is ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

template <class T>
const T* component_cast(const Component* c) {
    return component_cast<T>(const_cast<Component*>(c));
}

}  // namespace zd
