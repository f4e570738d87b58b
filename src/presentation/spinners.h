#pragma once
// Things that turn: props, the sky, and a stop for spinning props.

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render_scene/material.h"

namespace zd::presentation {

// Turns its object about one of its own axes. "y" turns `speed` degrees every frame, whatever
// the frame time (600 degrees a second at 60 frames); "x", "z", "-x" and "-z" turn `speed`
// degrees per second of scaled time. Any other axis text is reported every frame.
class rotate : public Behaviour {
    ZD_COMPONENT(rotate, Behaviour)
public:
    static void describe(Describe<rotate>& d);

    std::string rotate_along = "y";
    float speed = 10;

    void update() override;
};

// A showroom's turntable: turns its object about the vertical axis, steadily at
// `degrees_per_second` of scaled time whatever the frame rate.
class turntable : public Behaviour {
    ZD_COMPONENT(turntable, Behaviour)
public:
    static void describe(Describe<turntable>& d);

    float degrees_per_second = 20;

    void update() override;
};

// While active, once a second of scaled time, switches off the object's rotate if it is on.
class Disable_Component_After : public Behaviour {
    ZD_COMPONENT(Disable_Component_After, Behaviour)
public:
    static void describe(Describe<Disable_Component_After>&) {}
    void on_enable() override;

private:
    Sequence watch();
};

// Turns the scene's sky at a speed drawn when it starts, from -3.5 to 3.5 degrees per second
// of scaled time, through the sky material's "_Rotation". The scene gets its own copy of the
// sky material, so the shared asset stays as it is for the next scene.
class sky_box_rotation : public Behaviour {
    ZD_COMPONENT(sky_box_rotation, Behaviour)
public:
    static void describe(Describe<sky_box_rotation>& d);

    float speed = 0;

    void start() override;
    void update() override;

private:
    std::shared_ptr<MaterialAsset> sky_;
};

}  // namespace zd::presentation
