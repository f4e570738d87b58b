#pragma once
// Scene objects: a name, a tag, a layer, activation, a place in the hierarchy, a transform and
// components. Objects are created and destroyed through the Engine.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace zd {

class Engine;
class Scene;

class Object : public Trackable {
public:
    Object(Engine& engine, std::string name);
    ~Object() override;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    std::uint64_t id() const { return id_; }
    Scene* scene() const { return scene_; }
    // Names from the scene root down, joined by "/".
    std::string path() const;

    // Activation: an object is active in the hierarchy when it and all its parents are active.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool destroy_pending() const { return destroy_pending_; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    void set_parent(Object* parent, bool keep_world = true);
    Object* find_child(std::string_view path) const;  // "a/b/c" below this object
    Object* root();

    // Transform (see math.h for the axis convention).
    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(Vec3 p);
    void set_local_rotation(const Quat& q);
    void set_local_scale(Vec3 s);
    Vec3 local_euler() const { return euler_from_quat(local_rotation_); }
    void set_local_euler(Vec3 degrees) { set_local_rotation(quat_from_euler(degrees)); }
    Vec3 position() const;
    Quat rotation() const;
    Vec3 euler() const { return euler_from_quat(rotation()); }
    void set_position(Vec3 p);
    void set_rotation(const Quat& q);
    void set_euler(Vec3 degrees) { set_rotation(quat_from_euler(degrees)); }
    Vec3 lossy_scale() const;
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    const Mat4& world_matrix() const;
    void translate(Vec3 delta_local);  // along its own axes
    void rotate(Vec3 euler_degrees);   // about its own axes
    // Bumped whenever the world transform may have changed (physics sync, renderers).
    std::uint64_t transform_version() const { return transform_version_; }

    // Components.
    template <class T>
    T* add_component() {
        return static_cast<T*>(add_component(std::make_shared<T>()));
    }
    Component* add_component(std::shared_ptr<Component> component);
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = component_cast<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    Component* get_component(const TypeInfo& type) const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // The contact hooks (ContactHook bits) that some component of this object overrides.
    unsigned contact_hooks() const { return contact_hooks_; }
    void remove_component(Component* c);  // at the end of the frame

    // Named messages: every component with an operation of that name runs it. Nothing happens
    // when no component declares it; an inactive object receives nothing.
    void send_message(std::string_view name);
    void send_message(std::string_view name, const Value& arg);

private:
    friend class Engine;
    void mark_transform_dirty();
    void update_world() const;
    void refresh_activation(bool parent_active);
    void deliver_message(std::string_view name, const Value* arg, std::size_t count);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint64_t id_ = 0;
    Scene* scene_ = nullptr;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroy_pending_ = false;
    bool in_world_ = false;  // placed in a scene and activated by the engine
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::shared_ptr<Component>> components_;
    unsigned contact_hooks_ = 0;

    Vec3 local_position_{0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1};
    mutable Mat4 world_{1};
    mutable Quat world_rotation_{1, 0, 0, 0};
    mutable bool world_dirty_ = true;
    std::uint64_t transform_version_ = 1;
};

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_ && in_world_) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (auto* child : children_) {
        if (!include_inactive && !child->active_self()) continue;
        if (auto* t = child->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    if (!include_inactive && !active_self_) return out;
    for (auto& c : components_)
        if (auto* t = component_cast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto* child : children_) {
        auto more = child->get_components_in_children<T>(include_inactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace zd
