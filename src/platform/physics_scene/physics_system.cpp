/*
 * Gives an object up to two bodies, one solid and one for its triggers, and keeps them in step
 * with the scene. Component changes only put objects on a dirty list; the next fixed step, query
 * or body lookup destroys their old bodies and builds new ones. A fixed step then copies changed
 * object poses in, steps the world, copies dynamic poses out and delivers contacts. Records link
 * both sides: records_ owns them by object, by_user_ finds them from the number a body carries,
 * and listed_ fixes the order of walks.
 */
#include "platform/physics_scene/physics_system.h"

#include <algorithm>

#include "platform/core/content.h"
#include "platform/physics_scene/colliders.h"
#include "platform/physics_scene/rigidbody.h"

namespace zd {

struct PhysicsSystem::Record {
    Ref<Object> owner;
    phys::BodyId body = 0;
    // The number the world hands back in contacts and ray hits. It is not reused, so a late event
    // cannot reach a newer record.
    std::uint64_t user = 0;
    Rigidbody* rigidbody = nullptr;  // dynamic or kinematic body; null for static and triggers
    // Stands for the whole body in hits and contacts; null when a Rigidbody has no colliders.
    Collider* first = nullptr;
    bool trigger = false;
    bool awake = true;  // at the last sync out
    // The owner's transform version when its pose was last exchanged with the body; sync_in skips
    // the record while they match.
    std::uint64_t version = 0;
};

namespace {

bool has_rigidbody(const Object& o) {
    auto* rb = o.get_component<Rigidbody>();
    return rb && rb->enabled();
}

// Shapes of one collider, placed relative to the body's owner (which carries the body scale).
void add_shape(const Collider& c, const Object& owner, std::vector<phys::ShapeDesc>& out) {
    phys::ShapeDesc s;
    const Object& o = c.object();
    Vec3 scale(1);
    if (&o == &owner) {
        // The scale stays 1 here because the body carries the owner's scale.
        s.center = c.center;
    } else {
        Quat inv = glm::inverse(owner.rotation());
        scale = o.lossy_scale() / owner.lossy_scale();
        // The offset is turned into the owner's frame and divided by its scale, which the body
        // multiplies in again. An unrotated owner at x 10 and a child at x 14, both of scale 2,
        // give a centre of 2.
        s.center = inv * (o.position() - owner.position()) / owner.lossy_scale() +
                   (inv * o.rotation()) * (c.center * scale);
        s.rotation = glm::normalize(inv * o.rotation());
    }
    // Mirroring matters for the centre above, but sizes must be positive.
    scale = glm::abs(scale);
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        s.kind = phys::ShapeKind::Box;
        // The floor keeps flat boxes solid: a size of (2, 0, 4) at scale 1 gives half extents (1,
        // 0.001, 2).
        s.half_extents = glm::max(glm::abs(box->size) * 0.5f * scale, Vec3(0.001f));
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        s.kind = phys::ShapeKind::Sphere;
        // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
        // becomes 1.5.
        s.radius = std::max(sphere->radius * std::max({scale.x, scale.y, scale.z}), 0.001f);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        s.kind = phys::ShapeKind::Capsule;
        s.radius = std::max(capsule->radius * std::max(scale.x, scale.z), 0.001f);
        // The height may not drop below the two round ends. Radius 0.5 and height 2 at scale (3,
        // 1, 1) give radius 1.5 and height 3.
        s.height = std::max(capsule->height * scale.y, 2 * s.radius);
    } else {
        return;
    }
    out.push_back(std::move(s));
}

// Solid colliders below a rigidbody's object, stopping at objects with a rigidbody of their own.
void gather_solids(Object& o, bool is_root, std::vector<Collider*>& out) {
    if (!o.active_in_hierarchy()) return;
    // A nested Rigidbody takes its whole subtree into its own body. The root is exempt, having one
    // itself.
    if (!is_root && has_rigidbody(o)) return;
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled() && !col->isTrigger)
            out.push_back(col);
    for (Object* child : o.children()) gather_solids(*child, false, out);
}

// What the owner's components listen to: contacts are delivered to the owner alone.
bool hears_triggers(const Object& owner) {
    return owner.contact_hooks() & kTriggerHooks;
}
bool hears_collisions(const Object& owner) {
    return owner.contact_hooks() & kCollisionHooks;
}

bool under_rigidbody(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (has_rigidbody(*p)) return true;
    return false;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), world_(std::make_unique<phys::World>()) {
    for (const auto& [index, name] : engine.content().project().layers)
        world_->set_layer_name(index, name);
    engine_.set_service<PhysicsSystem>(this);
    engine_.add_system(this);
}

PhysicsSystem::~PhysicsSystem() {
    engine_.remove_system(this);
    // Another system may have taken the service slot since, so it is cleared only while it is
    // still ours.
    if (engine_.service<PhysicsSystem>() == this) engine_.set_service<PhysicsSystem>(nullptr);
}

// The pointer is only stored and compared here, so it may outlive its object; rebuild checks that.
// Objects are rebuilt in the order they were first marked.
void PhysicsSystem::mark_dirty(Object* owner) {
    if (owner && std::find(dirty_.begin(), dirty_.end(), owner) == dirty_.end())
        dirty_.push_back(owner);
}

void PhysicsSystem::rebuild_dirty() {
    if (dirty_.empty()) return;
    // The list is moved out first, so marks made during a rebuild wait for the next round instead
    // of changing the list being walked.
    auto work = std::move(dirty_);
    dirty_.clear();
    for (Object* o : work) rebuild(o);
}

void PhysicsSystem::remove(Object* owner) {
    for (auto key : {owner}) {
        for (int trig = 0; trig < 2; ++trig) {
            // Records are keyed by owner; a trigger record sits under a tagged key.
            Object* k = trig ? reinterpret_cast<Object*>(reinterpret_cast<std::uintptr_t>(key) | 1)
                             : key;
            auto it = records_.find(k);
            if (it == records_.end()) continue;
            if (it->second->body) world_->destroy_body(it->second->body);
            by_user_.erase(it->second->user);
            std::erase(listed_, it->second.get());
            // The record is freed last, since by_user_ and listed_ hold plain pointers to it.
            records_.erase(it);
        }
    }
}

void PhysicsSystem::rebuild(Object* owner) {
    // The dirty list may hold objects destroyed since: only live ones are rebuilt.
    bool alive = false;
    // Only addresses are compared, and remove uses the pointer just as a key, so a dead owner is
    // not read before the check below.
    engine_.for_each_object([&](Object& o) { alive |= &o == owner; });
    remove(owner);
    if (!alive || !owner->active_in_hierarchy()) return;

    auto make = [&](std::vector<Collider*> colliders, Rigidbody* rb, bool trigger, Object* key) {
        if (colliders.empty() && !rb) return;
        phys::BodyDesc desc;
        for (Collider* c : colliders) add_shape(*c, *owner, desc.shapes);
        // A Rigidbody without usable colliders still needs a shape to move, so it gets a small
        // sphere.
        if (desc.shapes.empty()) {
            phys::ShapeDesc tiny;
            tiny.kind = phys::ShapeKind::Sphere;
            tiny.radius = 0.05f;
            desc.shapes.push_back(tiny);
        }
        desc.position = owner->position();
        desc.rotation = owner->rotation();
        desc.scale = glm::abs(owner->lossy_scale());
        desc.layer = owner->layer();
        desc.trigger = trigger;
        desc.hears_triggers = hears_triggers(*owner);
        desc.hears_collisions = hears_collisions(*owner);
        // One body has one friction and bounciness, taken from the first collider; the root's own
        // colliders come before those of its children.
        if (!colliders.empty()) {
            desc.friction = colliders.front()->friction;
            desc.restitution = colliders.front()->bounciness;
        }
        if (rb) {
            // Bullet treats zero mass as immovable, so a Rigidbody gets at least a tiny one.
            desc.mass = std::max(rb->mass, 0.001f);
            desc.kinematic = rb->isKinematic;
            desc.use_gravity = rb->useGravity;
            // Drag is scaled to a tenth and capped: 2 gives 0.2, 10 or more gives 1. Angular drag
            // is used unscaled.
            desc.linear_damping = std::clamp(rb->drag * 0.1f, 0.0f, 1.0f);
            desc.angular_damping = std::clamp(rb->angularDrag, 0.0f, 1.0f);
            desc.continuous = rb->collisionDetectionMode == CollisionDetection::Continuous;
        } else if (trigger) {
            desc.kinematic = under_rigidbody(*owner);  // triggers carried by a moving body
        }
        auto record = std::make_unique<Record>();
        record->owner = Ref<Object>::from(owner);
        record->user = next_user_++;
        record->rigidbody = rb;
        record->first = colliders.empty() ? nullptr : colliders.front();
        record->trigger = trigger;
        desc.user = record->user;
        record->body = world_->create_body(desc);
        if (rb) world_->set_constraints(record->body, static_cast<unsigned>(rb->constraints));
        // The body was just built from this pose, so sync_in need not bring it in again.
        record->version = owner->transform_version();
        by_user_[record->user] = record.get();
        listed_.push_back(record.get());
        records_[key] = std::move(record);
    };

    std::vector<Collider*> solids, triggers;
    Rigidbody* rb = has_rigidbody(*owner) ? owner->get_component<Rigidbody>() : nullptr;
    if (rb) {
        gather_solids(*owner, true, solids);
    } else if (!under_rigidbody(*owner)) {
        // With no Rigidbody here or above, the object's own solids form a static body; below one,
        // gather_solids has given them to that ancestor's body.
        for (auto& c : owner->components())
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled() && !col->isTrigger)
                solids.push_back(col);
    }
    for (auto& c : owner->components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled() && col->isTrigger)
            triggers.push_back(col);
    make(solids, rb, false, owner);
    make(triggers, nullptr, true,
         reinterpret_cast<Object*>(reinterpret_cast<std::uintptr_t>(owner) | 1));
}

phys::BodyId PhysicsSystem::body_of(const Object& owner) {
    // Pending changes are built first, so a caller can use a component it has just added. The id
    // holds only until the object's next rebuild.
    rebuild_dirty();
    auto it = records_.find(const_cast<Object*>(&owner));
    return it == records_.end() ? 0 : it->second->body;
}

PhysicsSystem::Record* PhysicsSystem::record_of(std::uint64_t user) {
    auto it = by_user_.find(user);
    return it == by_user_.end() ? nullptr : it->second;
}

void PhysicsSystem::sync_in() {
    // Queries sync too, several times a frame: while no transform has changed anywhere since
    // the last walk, there is nothing to bring in.
    if (engine_.transform_changes() == synced_changes_) return;
    for (Record* r : listed_) {
        Object* o = r->owner.get();
        if (!o || o->transform_version() == r->version) continue;
        world_->set_transform(r->body, o->position(), o->rotation());
        r->version = o->transform_version();
    }
    synced_changes_ = engine_.transform_changes();
}

void PhysicsSystem::sync_out() {
    for (Record* r : listed_) {
        // Only dynamic bodies write back; static, trigger and kinematic ones follow their objects.
        if (!r->rigidbody || r->rigidbody->isKinematic) continue;
        // A body that slept through the whole step has not moved since its last sync: its
        // object stands where it is (a level's resting debris is most of its bodies).
        const bool awake = world_->awake(r->body);
        // A body that fell asleep in this step was awake at the last sync, so its final pose is
        // still copied once.
        if (!awake && !r->awake) continue;
        r->awake = awake;
        Object* o = r->owner.get();
        if (!o) continue;
        o->set_position(world_->position(r->body));
        o->set_rotation(world_->rotation(r->body));
        // Taken after our own writes; otherwise sync_in would see a change, set the same pose
        // again and wake the body.
        r->version = o->transform_version();
    }
}

void PhysicsSystem::refresh_hearing() {
    if (engine_.components_version() == heard_version_) return;
    heard_version_ = engine_.components_version();
    for (Record* r : listed_)
        if (const Object* o = r->owner.get())
            world_->set_hearing(r->body, hears_triggers(*o), hears_collisions(*o));
}

// The order matters: bodies must exist before hearing and poses are set, and poses go out before
// delivery so contact handlers see the objects where the step left them.
void PhysicsSystem::fixed_step(float dt) {
    rebuild_dirty();
    refresh_hearing();
    sync_in();
    world_->step(dt);
    sync_out();
    deliver_contacts();
}

void PhysicsSystem::deliver_contacts() {
    for (const auto& e : world_->contacts()) {
        // Looked up afresh for each event, because a handler may destroy an object or cause a
        // rebuild through a query.
        Record* a = record_of(e.a);
        Record* b = record_of(e.b);
        if (!a || !b) continue;
        Object* oa = a->owner.get();
        Object* ob = b->owner.get();
        if (!oa || !ob) continue;
        Contact for_a, for_b;
        for_a.other = ob;
        for_a.other_collider = b->first;
        for_b.other = oa;
        for_b.other_collider = a->first;
        for_a.point = for_b.point = e.point;
        for_a.normal = e.normal;
        // The normal and the velocity are given from each side's view, so the second object gets
        // both negated.
        for_b.normal = -e.normal;
        for_a.relative_velocity = e.relative_velocity;
        for_b.relative_velocity = -e.relative_velocity;
        Engine::ContactPhase phase = e.phase == phys::ContactPhase::Enter ? Engine::ContactPhase::enter
                                     : e.phase == phys::ContactPhase::Stay ? Engine::ContactPhase::stay
                                                                           : Engine::ContactPhase::exit;
        engine_.deliver_contact(*oa, *ob, phase, e.kind == phys::ContactKind::Trigger, for_a, for_b);
    }
}

void PhysicsSystem::component_destroyed(Component& c) {
    if (dynamic_cast<Collider*>(&c) || dynamic_cast<Rigidbody*>(&c)) {
        Object* o = c.object_ptr();
        // Whichever ancestor has the Rigidbody may have built this collider into its body, so the
        // whole chain is marked.
        for (Object* p = o; p; p = p->parent()) mark_dirty(p);
    }
}

void PhysicsSystem::object_destroyed(Object& o) {
    // Removed at once rather than through the dirty list, which must not keep the address either.
    remove(&o);
    std::erase(dirty_, &o);
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                                 std::uint32_t layer_mask, bool hit_triggers) {
    rebuild_dirty();
    sync_in();
    // Normalising a zero vector would give NaN, so a ray without direction hits nothing. Other
    // lengths do not matter: max_distance is measured along the unit direction.
    if (glm::length(direction) < 1e-6f) return std::nullopt;
    auto hit = world_->raycast(origin, glm::normalize(direction), max_distance, layer_mask, hit_triggers);
    if (!hit) return std::nullopt;
    Record* r = record_of(hit->user);
    if (!r || !r->owner.get()) return std::nullopt;
    return RaycastHit{r->owner.get(), r->first, hit->point, hit->normal, hit->distance};
}

std::vector<RaycastHit> PhysicsSystem::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                                   std::uint32_t layer_mask, bool hit_triggers) {
    rebuild_dirty();
    sync_in();
    std::vector<RaycastHit> out;
    if (glm::length(direction) < 1e-6f) return out;
    for (const auto& h : world_->raycast_all(origin, glm::normalize(direction), max_distance,
                                             layer_mask, hit_triggers)) {
        Record* r = record_of(h.user);
        if (r && r->owner.get()) out.push_back({r->owner.get(), r->first, h.point, h.normal, h.distance});
    }
    return out;
}

std::vector<Collider*> PhysicsSystem::overlap_sphere(Vec3 center, float radius,
                                                     std::uint32_t layer_mask) {
    rebuild_dirty();
    sync_in();
    std::vector<Collider*> out;
    for (phys::BodyId id : world_->overlap_sphere(center, radius, layer_mask)) {
        Record* r = record_of(world_->user(id));
        // A body is reported by its first collider, whichever of its shapes the sphere met; bodies
        // without colliders are left out.
        if (r && r->first && r->owner.get()) out.push_back(r->first);
    }
    return out;
}

void PhysicsSystem::ignore_layer_collision(int a, int b, bool ignore) {
    world_->set_ignore_layer_pair(a, b, ignore);
}

int PhysicsSystem::layer_mask(std::string_view name) const {
    int i = world_->layer_index(name);
    // Layer 3 gives 8. An unknown name gives an empty mask, which also avoids shifting by a
    // negative index.
    return i < 0 ? 0 : (1 << i);
}

}  // namespace zd
