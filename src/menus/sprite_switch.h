#pragma once
// The music and sound toggle icons of the settings: on or off as the saved volumes say.

#include "platform/core/engine.h"

namespace zd {

class sprite_switch : public Behaviour {
    ZD_COMPONENT(sprite_switch, Behaviour)
public:
    static void describe(Describe<sprite_switch>& d);

    struct RunWide {  // one set per run: engine().run_wide<sprite_switch>()
        Ref<sprite_switch> instance;
    };

    Ref<Object> Music_On;
    Ref<Object> Music_Off;
    Ref<Object> Sound_on;
    Ref<Object> Sound_Off;

    void awake() override { engine().run_wide<sprite_switch>().instance = ref(this); }
    void start() override;

    void Image_swap();
    void Image_swap2();
};

}  // namespace zd
