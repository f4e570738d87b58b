/*
 * Keeps the table of bodies and the Bullet world in agreement. Calls that take an id look the body
 * up first, and for an unknown id do nothing or return false, 0 or null. Adding or removing a body
 * marks the list of movers dirty, and it is rebuilt on the next request. Moved bodies are queued
 * by id and have their bounds updated in one batch. Both lists are sorted by id, so neither
 * container order nor call order shows in them.
 */
#include "platform/physics/world.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/physics/convert.h"
#include "platform/physics/world_impl.h"

namespace zd::phys {

// ---- internals ----------------------------------------------------------------------------

World::Impl::Impl() {
    // A callback set here replaces the pair cache's own group and mask test.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &box_box);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    // Static bodies' bounds are refreshed when they are moved, never every step.
    dynamics.setForceUpdateAllAabbs(false);
}

// Bullet holds raw pointers to the rigid bodies, so they are taken out while both they and the
// world are still alive; the members are destroyed after this.
World::Impl::~Impl() {
    for (auto& [id, body] : bodies) remove_from_world(*body);
}

Body* World::Impl::find(BodyId id) const {
    const auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.get();
}

void World::Impl::add_to_world(Body& body) {
    int group = btBroadphaseProxy::DefaultFilter;
    int mask = btBroadphaseProxy::AllFilter;
    if (body.motion() == Motion::Kinematic) group = btBroadphaseProxy::KinematicFilter;
    if (body.motion() == Motion::Static) {
        group = btBroadphaseProxy::StaticFilter;
        // AllFilter has every bit set, so the xor clears just the static bit.
        mask ^= btBroadphaseProxy::StaticFilter;
    }
    dynamics.addRigidBody(body.rigid.get(), group, mask);
    // The sweep starts from last_transform. Without this reset, a body moved while disabled would
    // be swept from its old pose.
    body.last_transform = body.rigid->getWorldTransform();
    movers_dirty = true;
}

void World::Impl::remove_from_world(Body& body) {
    // Disabled bodies are already out, yet destroy_body and the destructor come through here for
    // them too.
    if (body.rigid->isInWorld()) dynamics.removeRigidBody(body.rigid.get());
    movers_dirty = true;
}

// Bullet sorts a body by its group, mask and static state when it is added, so the body is out of
// the world while these change. `was` is its motion kind before the change. Crossing between
// static and moving rebuilds the shape, because a mesh collides as its convex hull only on a
// moving body. A disabled body is reconfigured but stays out.
void World::Impl::refresh(Body& body, Motion was, bool new_shape) {
    remove_from_world(body);
    if (new_shape || body.moves() != (was != Motion::Static)) rebuild_shape(body);
    configure(body, was, dynamics.getGravity());
    if (body.enabled) add_to_world(body);
}

// The list holds raw pointers and is refreshed only here, so ask again after bodies are added or
// removed instead of keeping the reference.
const std::vector<Body*>& World::Impl::moving_bodies() {
    if (movers_dirty) {
        movers.clear();
        for (auto& [id, body] : bodies) {
            if (body->enabled && body->moves()) movers.push_back(body.get());
        }
        std::sort(movers.begin(), movers.end(),
                  [](const Body* a, const Body* b) { return a->id < b->id; });
        movers_dirty = false;
    }
    return movers;
}

void World::Impl::mark_moved(Body& body) {
    // The flag keeps an id from being queued twice before the next update.
    if (body.moved) return;
    body.moved = true;
    moved.push_back(body.id);
}

void World::Impl::update_moved_bounds() {
    if (moved.empty()) return;
    // Moves made in the order 7, 3 are handled as 3, 7, so call order does not reach the
    // broadphase tree.
    std::sort(moved.begin(), moved.end());
    for (BodyId id : moved) {
        Body* body = find(id);
        // The body may have been destroyed since it was queued, which is why ids are kept and not
        // pointers.
        if (!body) continue;
        body->moved = false;
        if (body->rigid->isInWorld()) dynamics.updateSingleAabb(body->rigid.get());
    }
    moved.clear();
}

// ---- lifetime -----------------------------------------------------------------------------

World::World() : impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
World::~World() = default;

BodyId World::create_body(const BodyDesc& desc) {
    auto body = std::make_unique<Body>();
    body->id = impl->next_id++;
    body->user = desc.user;
    body->shapes = desc.shapes;
    body->scale = desc.scale;
    // A negative mass counts as 0, so -5 gives a static body unless it is kinematic.
    body->mass = std::max(0.f, desc.mass);
    body->kinematic = desc.kinematic;
    body->trigger = desc.trigger;
    body->use_gravity = desc.use_gravity;
    body->continuous = desc.continuous;
    body->hears_triggers = desc.hears_triggers;
    body->hears_collisions = desc.hears_collisions;
    body->layer = desc.layer;
    if (!LayerTable::valid(desc.layer)) {
        log_warning("physics: layer " + std::to_string(desc.layer) + " out of range, using 0");
        body->layer = 0;
    }
    create_rigid(*body, desc);
    configure(*body, body->motion(), impl->dynamics.getGravity());
    impl->add_to_world(*body);
    // Copied out first, as `body` is null once it has been moved into the table.
    const BodyId id = body->id;
    impl->bodies.emplace(id, std::move(body));
    return id;
}

void World::destroy_body(BodyId id) {
    Body* body = impl->find(id);
    if (!body) return;
    // Must come before the erase, which frees the rigid body Bullet still points to.
    impl->remove_from_world(*body);
    impl->bodies.erase(id);
}

bool World::exists(BodyId id) const {
    return impl->find(id) != nullptr;
}

std::uint64_t World::user(BodyId id) const {
    const Body* body = impl->find(id);
    // 0 is also the default handle, so it does not prove that the body is missing; exists() does.
    return body ? body->user : 0;
}

void World::set_enabled(BodyId id, bool enabled) {
    Body* body = impl->find(id);
    // Returning on an unchanged state also keeps a body from being added to Bullet twice.
    if (!body || body->enabled == enabled) return;
    body->enabled = enabled;
    if (enabled) {
        impl->add_to_world(*body);
        // A body that was asleep when disabled would otherwise come back still sleeping.
        body->rigid->activate(true);
    } else {
        impl->remove_from_world(*body);
    }
}

bool World::enabled(BodyId id) const {
    const Body* body = impl->find(id);
    return body && body->enabled;
}

void World::set_hearing(BodyId id, bool triggers, bool collisions) {
    if (Body* body = impl->find(id)) {
        body->hears_triggers = triggers;
        body->hears_collisions = collisions;
    }
}

// ---- layers -------------------------------------------------------------------------------

void World::set_layer_name(int layer, std::string name) {
    impl->layers.set_name(layer, std::move(name));
}

int World::layer_index(std::string_view name) const {
    return impl->layers.index(name);
}

std::string_view World::layer_name(int layer) const {
    return impl->layers.name(layer);
}

void World::set_ignore_layer_pair(int a, int b, bool ignore) {
    if (!LayerTable::valid(a) || !LayerTable::valid(b)) {
        log_warning("physics: ignored layer pair " + std::to_string(a) + "/" + std::to_string(b) +
                    " out of range");
        return;
    }
    if (impl->layers.ignored(a, b) == ignore) return;
    impl->layers.set_ignored(a, b, ignore);
    // Taking a body out drops its cached broadphase pairs, and adding it back forms them again
    // under the new rule. Bodies on other layers are unaffected and keep theirs.
    for (auto& [id, body] : impl->bodies) {
        if (body->layer == a || body->layer == b) impl->refresh(*body);
    }
}

bool World::ignored(int a, int b) const {
    return impl->layers.ignored(a, b);
}

std::vector<std::pair<int, int>> World::ignored_layer_pairs() const {
    return impl->layers.ignored_pairs();
}

std::uint32_t World::collision_mask(int layer) const {
    return impl->layers.collision_mask(layer);
}

// ---- Bullet access ------------------------------------------------------------------------

btDiscreteDynamicsWorld* World::bullet() {
    return &impl->dynamics;
}

btRigidBody* World::bullet_body(BodyId id) {
    Body* body = impl->find(id);
    return body ? body->rigid.get() : nullptr;
}

}  // namespace zd::phys
