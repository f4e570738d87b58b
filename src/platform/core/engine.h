#pragma once
// The engine: owns every object, runs the frame loop and the timed sequences, keeps the clocks
// and the tag index. Platform systems (physics, rendering, audio, UI input) plug into the frame
// loop as EngineSystems, so the core knows none of them.
//
// Frame order: input → fixed steps (physics, contacts, per-step hooks) for the accumulated
// scaled time → per-frame hooks → timed sequences → after-frame hooks → render with pre/post
// hooks → deferred destroys → pending scene switch. Start runs before a component's first
// per-frame hook.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/run_wide.h"
#include "platform/core/time.h"

namespace zd {

class SceneManager;
class Content;
struct ObjectDesc;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void begin_frame() {}           // input
    virtual void fixed_step(float /*dt*/) {} // after the components' physics-step hooks
    virtual void after_update() {}           // after the after-frame hooks
    virtual void render() {}
    virtual void end_frame() {}              // after deferred destroys
    virtual void object_destroyed(Object&) {}
    virtual void component_destroyed(Component&) {}
};

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<Object*>& roots() const { return roots_; }

private:
    friend class Engine;
    friend class Object;
    std::string name_;
    std::vector<Object*> roots_;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }

    // Objects. A new object lands in the active scene and is active.
    Object* create_object(std::string name, Object* parent = nullptr);
    // Destroys at the end of this frame, or once `delay` scaled seconds have passed.
    void destroy(Object* object, double delay = 0);
    void destroy(Component* component);
    // The object (and its hierarchy) survives scene loads.
    void dont_destroy_on_load(Object* object);
    Object* find_with_tag(std::string_view tag) const;  // the first active one, or null
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    // An object by its path in the loaded scenes ("Canvas/PausePanel"); inactive ones too.
    Object* find(std::string_view path) const;
    std::vector<Object*> find_all(std::string_view path) const;
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const;
    // The same into `out` (cleared first), for callers that reuse one list every frame.
    template <class T>
    void find_objects_of_type(std::vector<T*>& out, bool include_inactive = false) const;
    void for_each_object(const std::function<void(Object&)>& fn) const;
    // How many objects were ever made: tells the frames that spawn objects from the others.
    std::uint64_t objects_made() const { return next_id_ - 1; }

    // Object templates and copies. References inside the copy point into the copy.
    Object* instantiate(const TemplateRef& tmpl, Vec3 position, const Quat& rotation,
                        Object* parent = nullptr);
    Object* instantiate(const TemplateRef& tmpl);  // at the template's own position and rotation
    Object* instantiate(const Object& original, Vec3 position, const Quat& rotation,
                        Object* parent = nullptr);

    // Scenes.
    Content& content() { return *content_; }
    SceneManager& scenes() { return *scenes_; }
    Scene* active_scene() const { return active_scene_; }
    Scene* persistent_scene() const { return persistent_.get(); }
    std::vector<Scene*> loaded_scenes() const;

    // Destroys every object of every scene now (shut-down, before the systems go).
    void destroy_all();

    // The frame loop.
    void frame(float real_dt);
    void add_system(EngineSystem* system);
    void remove_system(EngineSystem* system);
    void application_pause(bool paused);

    // Sequences (Component::start_sequence is the usual way in).
    void start_sequence(Component* owner, Sequence sequence, std::string name);
    void stop_sequences(Component* owner, std::string_view name = {}, bool all = true);
    std::size_t running_sequences() const;

    // Delivers contact hooks to the components of `a` (with b as the other) and of `b`.
    enum class ContactPhase { enter, stay, exit };
    void deliver_contact(Object& a, Object& b, ContactPhase phase, bool trigger,
                         const Contact& for_a, const Contact& for_b);
    static unsigned contact_hook(ContactPhase phase, bool trigger);  // its ContactHook bit
    // Changes whenever a component is added or removed anywhere.
    std::uint64_t components_version() const { return components_version_; }

    // Platform services the game reaches through the engine (app services, settings, web
    // requests, the ad network...). The application installs them; a missing one reads null.
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    void set_service(T* s) {
        services_[typeid(T)] = s;
    }

    // The run's own values, one set per engine (see run_wide.h).
    template <class T>
    typename RunWideOf<T>::type& run_wide() const {
        return zd::run_wide<T>(*this);
    }

    // Class-wide events of the engine.
    Event<Scene&> scene_loaded;

    // Building hierarchies without waking them: create detached objects, link them, then
    // activate the whole tree at once (every object is in place before the first awake).
    Object* create_detached(std::string name);
    void attach(Object* child, Object* parent);
    void activate_tree(Object* root);
    void activate_trees(const std::vector<Object*>& roots);

    // Changes whenever any object's transform may have changed: a system that mirrors
    // transforms (physics) skips its walk over them while it stays the same.
    std::uint64_t transform_changes() const { return transform_changes_; }

private:
    friend class SceneManager;
    friend class Object;
    friend class Component;

    // Scene switching, for SceneManager.
    Scene* begin_scene(std::string name);  // unloads the active scene's objects first
    void set_active_scene(Scene* scene) { active_scene_ = scene; }
    void unload_scene(Scene* scene);
    void place_in_scene(Object* object, Scene* scene);
    Object* build(const ObjectDesc& desc, Object* parent, Scene* scene,
                  const std::string& file);
    void set_pending(std::function<void()> work) { pending_switch_ = std::move(work); }

    // Hooks of Object and Component.
    void note_transform_change() { ++transform_changes_; }
    void register_component(Component* c);
    void activate_component(Component* c);
    void deactivate_component(Component* c);
    void tag_changed(Object* o, const std::string& old_tag);

    // The live components whose type is a T, in creation order: worked out again only after
    // components were added or removed, so the per-frame look-ups scan a short list.
    template <class T>
    const std::vector<Component*>& components_of_type() const {
        return components_of_type(typeid(T),
                                  [](Component* c) { return component_cast<T>(c) != nullptr; });
    }
    const std::vector<Component*>& components_of_type(const std::type_info& type,
                                                      bool (*is_a)(Component*)) const;
    void run_starts();
    void run_fixed_steps();
    void run_updates();
    void run_late_updates();
    void run_sequences();
    void run_destroys();
    void destroy_now(Object* o);
    void compact_components();
    void free_destroyed_objects();

    struct Running;
    friend std::shared_ptr<void>& detail::run_wide_slot(const Engine&, std::type_index);
    Time time_;
    Random random_;
    // Before the objects, so that it outlives every component that may still use it.
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> run_wide_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::shared_ptr<Object>> objects_;
    std::vector<std::shared_ptr<Object>> freed_;  // being freed; kept for its buffer
    std::unordered_map<const Object*, std::size_t> object_index_;
    std::unordered_map<std::string, std::vector<Object*>, StringHash, std::equal_to<>> tags_;
    std::vector<Component*> components_;  // every live component, in creation order
    std::uint64_t components_version_ = 1;  // changes whenever components_ does
    struct TypeList {
        std::uint64_t version = 0;
        std::vector<Component*> components;
    };
    mutable std::unordered_map<std::type_index, TypeList> by_type_;
    std::vector<Component*> to_start_;
    std::vector<std::unique_ptr<Running>> sequences_;
    // By reference: an object destroyed before its time is up must not take with it a later
    // object that happens to be allocated at the same address.
    std::vector<std::pair<Ref<Object>, double>> delayed_destroys_;
    std::vector<Object*> destroy_queue_;
    std::vector<Component*> component_destroy_queue_;
    std::vector<Object*> spare_object_queue_;  // the buffers the two queues trade with
    std::vector<Component*> spare_component_queue_;
    std::vector<EngineSystem*> systems_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::unique_ptr<Scene>> scenes_loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_scene_ = nullptr;
    std::function<void()> pending_switch_;
    std::deque<std::vector<std::shared_ptr<Component>>> contact_snapshots_;  // stable when grown
    std::size_t contact_depth_ = 0;
    std::uint64_t next_id_ = 1;
    std::uint64_t transform_changes_ = 1;
    double fixed_accumulator_ = 0;
    bool components_dirty_ = false;
};

template <class T>
T* Engine::find_object_of_type(bool include_inactive) const {
    for (Component* c : components_of_type<T>())
        if (!c->destroyed_ && (include_inactive || c->object().active_in_hierarchy()))
            return component_cast<T>(c);
    return nullptr;
}

template <class T>
std::vector<T*> Engine::find_objects_of_type(bool include_inactive) const {
    std::vector<T*> out;
    find_objects_of_type(out, include_inactive);
    return out;
}

template <class T>
void Engine::find_objects_of_type(std::vector<T*>& out, bool include_inactive) const {
    out.clear();
    for (Component* c : components_of_type<T>())
        if (!c->destroyed_ && (include_inactive || c->object().active_in_hierarchy()))
            out.push_back(component_cast<T>(c));
}

}  // namespace zd
