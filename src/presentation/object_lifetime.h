#pragma once
// Behaviours about where an object lives and for how long.

#include "platform/core/engine.h"

namespace zd::presentation {

// Every activation puts the object back where its first activation found it. The rotation is
// kept and restored in world space, like the position.
class reset_position : public Behaviour {
    ZD_COMPONENT(reset_position, Behaviour)
public:
    static void describe(Describe<reset_position>&) {}
    void on_enable() override;

private:
    bool recorded_ = false;
    Vec3 position_{0};
    Quat rotation_{1, 0, 0, 0};
};

// The first one of the run keeps its object across scene loads; every later copy (the scene
// loaded again) removes its own object.
class infinite_object : public Behaviour {
    ZD_COMPONENT(infinite_object, Behaviour)
public:
    static void describe(Describe<infinite_object>& d);
    struct RunWide {  // one set per run: engine().run_wide<infinite_object>()
        bool objCreated = false;
    };
    void awake() override;
};

// Leaves its parent when it starts, staying where it is in the world.
class disbale_parent : public Behaviour {
    ZD_COMPONENT(disbale_parent, Behaviour)
public:
    static void describe(Describe<disbale_parent>&) {}
    void start() override { object().set_parent(nullptr, true); }
};

// Removes its object destroy_time seconds of scaled time after it starts.
class destroy_after : public Behaviour {
    ZD_COMPONENT(destroy_after, Behaviour)
public:
    static void describe(Describe<destroy_after>& d);
    float destroy_time = 2;
    void start() override { engine().destroy(&object(), destroy_time); }
};

}  // namespace zd::presentation
