#pragma once
// The generated level, car and race templates loaded on their own (with the project's layers)
// into an engine with real physics, and a counter of the trigger volumes a car enters.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/physics_scene/physics_system.h"
#include "platform/services/prefs_store.h"
#include "support/frame.h"

namespace zd::test {

constexpr int kLevelCount = 50;

std::string level_template(int level);  // "levels/level_07"

// A content folder holding the project settings, the generated templates and the combat
// items' templates the cars use.
const std::filesystem::path& generated_content();

struct LevelWorld {
    LevelWorld();
    ~LevelWorld();
    // The saved state a fresh install has: the player cars' set-up reads the selected car and
    // its upgrades from it.
    std::unique_ptr<PrefsStore> prefs = PrefsStore::in_memory();
    Engine engine;
    std::unique_ptr<PhysicsSystem> physics;  // made once the project's layers are known
};

// Counts, by tag, the trigger volumes its object's own colliders enter.
class TriggerCounter : public Behaviour {
    ZD_COMPONENT(TriggerCounter, Behaviour)
public:
    static void describe(Describe<TriggerCounter>&) {}
    std::map<std::string, int> entered;
    int count(const std::string& tag) const {
        auto it = entered.find(tag);
        return it == entered.end() ? 0 : it->second;
    }
    void on_trigger_enter(const Contact& c) override {
        if (c.other) ++entered[c.other->tag()];
    }
};

}  // namespace zd::test
