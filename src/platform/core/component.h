#pragma once
// Components: the behaviour attached to objects. The engine calls the hooks below; a component
// overrides those it needs. Hooks run only while the component's object is active in the
// hierarchy (and, for behaviours, while the component is enabled).

#include <string>
#include <string_view>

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
};

// Game behaviours derive from Behaviour (a Component with the enabled switch shown to designers).
class Behaviour : public Component {
    ZD_COMPONENT(Behaviour, Component)
public:
    static void describe(Describe<Behaviour>&) {}
};

}  // namespace zd
