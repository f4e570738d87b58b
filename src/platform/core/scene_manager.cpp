/*
 * Switches between scenes by name. load hands the switch to the engine as pending work, load_now
 * does it on the spot, and load_async queues a SceneLoad that the hook advances at the end of each
 * frame. All three finish in switch_to, and all refuse an unknown name before anything is queued
 * or unloaded.
 */
#include "platform/core/scene_manager.h"

#include "platform/base/log.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"

namespace zd {

// Background loads advance once a frame, after the destroys.
struct SceneManager::Hook final : EngineSystem {
    explicit Hook(SceneManager& m) : manager(m) {}
    void end_frame() override { manager.update_background_loads(); }
    SceneManager& manager;
};

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), hook_(std::make_unique<Hook>(*this)) {
    // The engine gets a raw pointer while hook_ keeps ownership, so the hook must be created
    // before this call.
    engine_.add_system(hook_.get());
}

// Defined here because Hook is incomplete in the header, and unique_ptr needs the full type to
// delete it.
SceneManager::~SceneManager() = default;

bool SceneManager::has_scene(std::string_view name) const {
    return engine_.content().find_scene(name) != nullptr;
}

bool SceneManager::load(std::string_view name) {
    if (!has_scene(name)) {
        log_warning("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // The closure runs later, when the caller's string_view may no longer be valid, so it captures
    // its own copy.
    std::string n(name);
    engine_.set_pending([this, n] { switch_to(n); });
    return true;
}

bool SceneManager::load_now(std::string_view name) {
    if (!has_scene(name)) {
        log_warning("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    switch_to(std::string(name));
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::load_async(std::string_view name) {
    auto op = std::make_shared<SceneLoad>();
    op->scene_ = name;
    if (!has_scene(name)) {
        log_warning("no scene named \"" + std::string(name) + "\"");
        // Marked done so that code waiting on done() does not wait forever. Progress left at 0
        // tells this apart from a finished load, which has 1.
        op->done_ = true;
        op->progress_ = 0;
        return op;
    }
    loads_.push_back(op);
    return op;
}

void SceneManager::reload_active() { load(active_name()); }

std::string SceneManager::active_name() const {
    Scene* s = engine_.active_scene();
    return s ? s->name() : std::string();
}

void SceneManager::update_background_loads() {
    // The content is already parsed and checked at start-up: reading it "in the background"
    // takes a few frames of progress, then waits at 0.9 for permission to activate.
    constexpr int kLoadFrames = 3;
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        // A copy of the shared_ptr, which keeps the load alive after it is erased from the list
        // below.
        auto op = loads_[i];
        if (op->frames_ < kLoadFrames) {
            ++op->frames_;
            // Gives 0.3, 0.6 and 0.9 on the first three updates, so activation comes on the fourth
            // at the earliest.
            op->progress_ = 0.9f * static_cast<float>(op->frames_) / kLoadFrames;
            continue;
        }
        op->progress_ = 0.9f;
        // A load that is held back stays in the list without blocking those behind it.
        if (!op->allow_activation) continue;
        // Erased before the switch, because a scene_loaded handler may call load_async and change
        // loads_.
        loads_.erase(loads_.begin() + static_cast<long>(i));
        switch_to(op->scene_);
        op->progress_ = 1.0f;
        op->done_ = true;
        return;  // one switch per frame; later loads wait for the next frame
    }
}

void SceneManager::switch_to(const std::string& name) {
    const SceneDesc* desc = engine_.content().find_scene(name);
    if (!desc) return;
    Scene* scene = engine_.begin_scene(name);
    engine_.content().build_scene(engine_, *desc);
    // Raised last, so that handlers find the scene already built.
    engine_.scene_loaded.raise(*scene);
}

}  // namespace zd
