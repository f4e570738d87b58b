/*
 * Keeps a scene object's place in the hierarchy, its activation, its transform and its components
 * consistent as each changes. Transform setters store local values and mark the whole subtree
 * dirty; world getters rebuild the cached matrix and rotation on demand, pulling the parent's up
 * to date first. Activation runs down the tree and hands components to the engine, which is also
 * told of tag changes, transform changes and removals. Messages are looked up by name in each
 * component's type and run in the order the components were added.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace zd {

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
Object::~Object() = default;

void Object::set_tag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    engine_->tag_changed(this, old);
}

std::string Object::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Follows one name per step, and the first matching sibling wins. An empty path returns this
// object, and so does running out of path: "a/" finds the same child as "a".
Object* Object::find_child(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto* c : at->children_)
            if (c->name_ == part && !c->destroy_pending_) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

void Object::set_active(bool active) {
    if (active == active_self_) return;
    active_self_ = active;
    // Outside the world only the flag is recorded; no component is activated yet.
    if (!in_world_) return;
    refresh_activation(parent_ ? parent_->active_in_hierarchy_ : true);
}

void Object::refresh_activation(bool parent_active) {
    bool now = parent_active && active_self_ && !destroy_pending_;
    if (now == active_in_hierarchy_) {
        // Children may still need a refresh when this object did not change but they did.
        return;
    }
    // Set before any component or child is called, so that code reached from here already sees the
    // new state.
    active_in_hierarchy_ = now;
    if (now) {
        // Awake and enable this object's components, then cascade to the children.
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (active_in_hierarchy_) engine_->activate_component(components_[i].get());
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (active_in_hierarchy_) children_[i]->refresh_activation(true);
    } else {
        // Reverse of activation: children go down before this object's own components.
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refresh_activation(false);
        for (std::size_t i = 0; i < components_.size(); ++i)
            engine_->deactivate_component(components_[i].get());
    }
}

void Object::set_parent(Object* parent, bool keep_world) {
    if (parent == parent_ || parent == this) return;
    // The world pose must be read before the links change; afterwards these getters would work
    // through the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossy_scale();
    if (parent_) std::erase(parent_->children_, this);
    else if (scene_) std::erase(scene_->roots_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        scene_ = parent_->scene_;
    } else if (scene_) {
        scene_->roots_.push_back(this);
    }
    if (keep_world) {
        if (parent_) {
            Quat pr = parent_->rotation();
            Vec3 ps = parent_->lossy_scale();
            Vec3 local = glm::inverse(pr) * (wp - parent_->position());
            // Undoes the parent's offset, rotation and scale in that order. With an unrotated
            // parent at x = 10 and scale 2, a world x of 14 gives (14 - 10) / 2 = 2.
            local_position_ = local / ps;
            local_rotation_ = glm::normalize(glm::inverse(pr) * wr);
            local_scale_ = ws / ps;
        } else {
            local_position_ = wp;
            local_rotation_ = wr;
            local_scale_ = ws;
        }
    }
    mark_transform_dirty();
    // Moving under an inactive parent deactivates this subtree, and moving out can activate it
    // again.
    if (in_world_) refresh_activation(parent_ ? parent_->active_in_hierarchy_ : true);
}

void Object::set_local_position(Vec3 p) {
    local_position_ = p;
    mark_transform_dirty();
}
void Object::set_local_rotation(const Quat& q) {
    local_rotation_ = glm::normalize(q);
    mark_transform_dirty();
}
void Object::set_local_scale(Vec3 s) {
    local_scale_ = s;
    mark_transform_dirty();
}

void Object::mark_transform_dirty() {
    ++transform_version_;
    engine_->note_transform_change();
    if (world_dirty_) {
        // Children are already dirty unless one was read since; walk them anyway (cheap).
    }
    world_dirty_ = true;
    // The walk also raises every descendant's version, which must happen even for those already
    // dirty.
    for (auto* c : children_) c->mark_transform_dirty();
}

void Object::update_world() const {
    if (!world_dirty_) return;
    Mat4 local = trs(local_position_, local_rotation_, local_scale_);
    if (parent_) {
        world_ = parent_->world_matrix() * local;
        // Rotation is composed apart from the matrix, so scale never enters it; normalizing stops
        // rounding errors from building up down the hierarchy.
        world_rotation_ = glm::normalize(parent_->rotation() * local_rotation_);
    } else {
        world_ = local;
        world_rotation_ = local_rotation_;
    }
    world_dirty_ = false;
}

const Mat4& Object::world_matrix() const {
    update_world();
    return world_;
}

Vec3 Object::position() const { return Vec3(world_matrix()[3]); }

Quat Object::rotation() const {
    update_world();
    return world_rotation_;
}

// A per-axis product up the parents that ignores rotation, recomputed on each call rather than
// cached.
Vec3 Object::lossy_scale() const {
    if (!parent_) return local_scale_;
    return parent_->lossy_scale() * local_scale_;
}

void Object::set_position(Vec3 p) {
    if (!parent_) {
        set_local_position(p);
        return;
    }
    Vec3 local = glm::inverse(parent_->rotation()) * (p - parent_->position());
    set_local_position(local / parent_->lossy_scale());
}

void Object::set_rotation(const Quat& q) {
    if (!parent_) {
        set_local_rotation(q);
        return;
    }
    set_local_rotation(glm::inverse(parent_->rotation()) * q);
}

// The offset is turned by the world rotation but not scaled: with a yaw of 90 degrees, (0, 0, 1)
// moves the object one world unit along +x.
void Object::translate(Vec3 delta_local) { set_position(position() + rotation() * delta_local); }

void Object::rotate(Vec3 euler_degrees) {
    // Multiplying on the right applies the turn about the object's own axes.
    set_local_rotation(local_rotation_ * quat_from_euler(euler_degrees));
}

Component* Object::add_component(std::shared_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    const TypeInfo& type = c->type();
    // The type's hook bits are used only when it describes exactly this C++ class. For a subclass
    // without its own type info they could miss an override, so all hooks are assumed.
    c->contact_hooks_ = static_cast<unsigned char>(
        type.cpp_type && *type.cpp_type == typeid(*c) ? type.contact_hooks : kAllContactHooks);
    contact_hooks_ |= c->contact_hooks_;
    components_.push_back(std::move(component));
    engine_->register_component(c);
    // On an inactive object the component waits for refresh_activation to activate it.
    if (in_world_ && active_in_hierarchy_) engine_->activate_component(c);
    return c;
}

// A component of a derived type matches too, and the earliest added one wins.
Component* Object::get_component(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->type().is_a(type)) return c.get();
    return nullptr;
}

void Object::remove_component(Component* c) { engine_->destroy(c); }

void Object::send_message(std::string_view name) { deliver_message(name, nullptr, 0); }

void Object::send_message(std::string_view name, const Value& arg) {
    deliver_message(name, &arg, 1);
}

RefResolver& no_refs() {
    struct NoRefs final : RefResolver {
        bool object(std::string_view, Object*& out) override {
            out = nullptr;
            return false;
        }
        bool component(std::string_view, const TypeInfo&, Component*& out) override {
            out = nullptr;
            return false;
        }
        bool template_exists(std::string_view) override { return false; }
    };
    static NoRefs none;
    return none;
}

void Object::deliver_message(std::string_view name, const Value* arg, std::size_t count) {
    if (!active_in_hierarchy_) return;
    RefResolver& none = no_refs();
    // Receivers may add or remove components: walk a snapshot by index.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (const OpInfo* op = c->type().find_op(name)) {
            // Holds a share of the component so that it outlives its own operation, even if the
            // list changes meanwhile.
            auto keep = components_[i];
            op->invoke(*c, arg, count, none);
        }
    }
}

std::string object_path(const Object* o) { return o ? o->path() : std::string(); }

std::string component_path(const Component* c) {
    // Gives the owner's path only; the component's type is not part of it, so a reader must supply
    // the type.
    return c && c->object_ptr() ? c->object_ptr()->path() : std::string();
}

const TypeInfo& component_type(const Component* c) { return c->type(); }

}  // namespace zd
