#pragma once
// A real engine with the headless renderer and audio, every type, and a stand-in for the race
// HUD's success-effect notice (the port the presentation tells).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/custom_interstitial.h"
#include "app/all_types.h"
#include "common/ports/success_effect.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/render_scene/render_system.h"
#include "race/game_manager.h"
#include "support/frame.h"

namespace zd::presentation_tests {

using test::kFrame;

// Stands in for the race HUD: counts the success-effect notices.
class SuccessListener : public Behaviour, public SuccessEffectListener {
    ZD_COMPONENT(SuccessListener, Behaviour)
public:
    static void describe(Describe<SuccessListener>&) {}
    int notices = 0;
    void success_effect_completed() override { ++notices; }
};

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_types();
        TypeRegistry::instance().add<SuccessListener>();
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
