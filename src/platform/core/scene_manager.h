#pragma once
// Loads scenes by name: at once (at the end of the frame, as the design's engine does), or in
// the background with a progress value that holds at 0.9 until activation is allowed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

class Engine;

class SceneLoad {
public:
    float progress() const { return progress_; }
    bool done() const { return done_; }
    bool allow_activation = true;
    const std::string& scene() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    int frames_ = 0;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    bool has_scene(std::string_view name) const;
    // Switches to the scene at the end of this frame. False (and a log line) for an unknown name.
    bool load(std::string_view name);
    // Builds the scene now (start-up and tools); the previous scene is unloaded first.
    bool load_now(std::string_view name);
    std::shared_ptr<SceneLoad> load_async(std::string_view name);
    void reload_active();
    std::string active_name() const;

    // Called by the engine's frame loop.
    void update_background_loads();

private:
    void switch_to(const std::string& name);
    Engine& engine_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    struct Hook;
    std::unique_ptr<Hook> hook_;
};

}  // namespace zd
