#pragma once
// A real engine with the headless renderer and audio, the presentation's types and the
// stand-ins for what it reaches in other subsystems by name: the race HUD's success-effect
// notice and the house-ad interstitial's run-wide flag.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/all_types.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/render_scene/render_system.h"
#include "race/game_manager.h"
#include "support/frame.h"

namespace zd::presentation_tests {

using test::kFrame;

// Stands in for the race HUD: counts the success-effect notices.
class InGameGUI : public Behaviour {
    ZD_COMPONENT(InGameGUI, Behaviour)
public:
    static void describe(Describe<InGameGUI>& d) {
        d.op("success_effect_completed", &InGameGUI::success_effect_completed);
    }
    int notices = 0;
    void success_effect_completed() { ++notices; }
};

// Stands in for the house-ad interstitial view and its run-wide "on screen" flag.
class Custom_Interstitial : public Behaviour {
    ZD_COMPONENT(Custom_Interstitial, Behaviour)
public:
    static void describe(Describe<Custom_Interstitial>& d) { d.ZD_RUN_WIDE(custom_ins_started); }
    struct RunWide {
        bool custom_ins_started = false;
    };
};

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_ui_types();
        register_anim_types();
        register_render_types();
        register_audio_types();
        register_presentation_types();
        TypeRegistry::instance().add<InGameGUI>();
        TypeRegistry::instance().add<Custom_Interstitial>();
        engine.run_wide<GameManager1>().sound_volume = 1;
    }

    Object* make(const std::string& name, Object* parent = nullptr) {
        return engine.create_object(name, parent);
    }
    // Starts with `parent` inactive, so that activating it begins a component's first run.
    template <class T>
    T* on_hidden(const std::string& name, Object*& parent) {
        parent = make(name + "Panel");
        parent->set_active(false);
        return make(name, parent)->add_component<T>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    void set_time_scale(float scale) { engine.time().time_scale = scale; }

    Engine engine;
    RenderSystem render{engine};
    AudioSystem audio{engine, true};
};

// Degrees between two rotations.
inline float angle_between(const Quat& a, const Quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2 * std::acos(d));
}

}  // namespace zd::presentation_tests
