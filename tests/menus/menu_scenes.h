#pragma once
// The real engine with the shipped menu scenes and the templates they instance, an in-memory
// saved state, the application services, deployment settings, the scripted ad network and the
// physics world, for the menu components' tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/prefs.h"
#include "platform/adnet/ad_network.h"
#include "platform/core/engine.h"
#include "platform/physics_scene/physics_system.h"
#include "platform/services/app_services.h"
#include "platform/services/prefs_store.h"
#include "platform/services/settings.h"
#include "support/frame.h"

namespace zd::test {


class MenuScenes : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene as the game does and runs one frame, so that start hooks have run.
    void load(const std::string& scene);
    void run(int frames);
    void run_seconds(double seconds) { run(static_cast<int>(seconds * 60 + 0.5)); }
    std::string scene();

    // Objects and components by path; a missing one fails the test.
    Object& at(const std::string& path);
    bool shown(const std::string& path);
    template <class T>
    T& get(const std::string& path) {
        T* c = at(path).get_component<T>();
        if (!c) ADD_FAILURE() << path << " carries no " << T::static_type().name;
        return *c;
    }
    // A click as the player's: the button must be shown and interactable.
    void click(const std::string& path);
    std::string text(const std::string& path);
    // Sets a run-wide value of any subsystem by its design names.
    void set_run_wide(const std::string& type, const std::string& field, const Value& value);

    std::unique_ptr<PrefsStore> store = PrefsStore::in_memory();
    AppServices app;
    Settings settings;
    AdNetwork network;
    Engine engine;
    std::unique_ptr<PhysicsSystem> physics;

private:
    void add_content();
};

}  // namespace zd::test
