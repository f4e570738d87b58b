#pragma once
// The shipped combat, race and car templates on a real engine with real physics and a
// saved-state store in memory, and a stand-in for the race's sound object that counts what it
// is told.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics_scene/physics_system.h"
#include "platform/services/prefs_store.h"
#include "support/frame.h"

namespace zd::test {


class SoundLog : public Behaviour {
    ZD_COMPONENT(SoundLog, Behaviour)
public:
    static void describe(Describe<SoundLog>& d) {
        d.op("play_fire", &SoundLog::play_fire)
            .op("play_hit", &SoundLog::play_hit)
            .op("play_explode", &SoundLog::play_explode);
    }
    std::map<std::string, int> heard;
    void play_fire() { ++heard["play_fire"]; }
    void play_hit() { ++heard["play_hit"]; }
    void play_explode() { ++heard["play_explode"]; }
};

class CombatWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Object* spawn(const std::string& name, Vec3 at, float yaw = 0);
    Object* ground(float height = 0);
    void run_seconds(double scaled_seconds);  // frames of 1/60 s real time
    int heard(const std::string& message) { return sounds->heard[message]; }

    Engine engine;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<PrefsStore> store;
    SoundLog* sounds = nullptr;
};

}  // namespace zd::test
