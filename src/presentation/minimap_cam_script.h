#pragma once
// The minimap camera: after every frame's updates it hovers 170 units straight above the car
// it follows, looking down, with the car's heading at the top of the picture (the car's pitch
// and roll are ignored). The scene's fog is switched off just before the minimap's picture and
// put back just after, so every other camera still draws with fog. Without a car set in the
// scene data it follows the player's car of the race.

#include "platform/core/engine.h"

namespace zd::presentation {

class Minimap_Cam_Script : public Behaviour {
    ZD_COMPONENT(Minimap_Cam_Script, Behaviour)
public:
    static void describe(Describe<Minimap_Cam_Script>& d);

    static constexpr float kHeight = 170;

    Ref<Object> player_obj;
    bool doWeHaveFogInScene = false;  // the scene's fog switch when the map started

    void start() override;
    void late_update() override;
    void on_pre_render() override;
    void on_post_render() override;

private:
    const Object* player_car();
    Ref<Object> race_car_;
};

}  // namespace zd::presentation
