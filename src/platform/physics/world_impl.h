#pragma once
// The world's internals, shared by its source files.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/contacts.h"
#include "platform/physics/filter.h"
#include "platform/physics/layers.h"
#include "platform/physics/narrow_phase.h"
#include "platform/physics/pair_cache.h"
#include "platform/physics/step_digest.h"
#include "platform/physics/sweep.h"
#include "platform/physics/world.h"

namespace zd::phys {

struct World::Impl {
    Impl();
    ~Impl();

    Body* find(BodyId id) const;
    void add_to_world(Body& body);
    void remove_from_world(Body& body);
    // Re-applies a body's settings; it leaves and re-enters the broadphase so that new
    // filtering takes effect on pairs that already overlap. The shape is rebuilt when asked
    // or when the body starts or stops moving (moving meshes collide as hulls).
    void refresh(Body& body, Motion was, bool new_shape = false);
    void refresh(Body& body) { refresh(body, body.motion()); }
    const std::vector<Body*>& moving_bodies();
    // Bodies the game places have their broadphase bounds updated before the next step or
    // query, all together and by id: the broadphase tree, and with it the order of the pairs
    // the solver works through, depends on the order of those updates, and the game places its
    // objects in whatever order its containers hold them.
    void mark_moved(Body& body);
    void update_moved_bounds();

    // Declared before Bullet's objects, which use them until they are gone.
    LayerTable layers;
    PairFilter filter{layers};
    BoxBoxCreateFunc box_box;
    std::unordered_map<BodyId, std::unique_ptr<Body>> bodies;
    BodyId next_id = 1;

    // Bullet's default pools hold 4096 manifolds and pair algorithms (4.4 MB) however small
    // the scene; our busiest level uses about 250 pairs. Past the pools Bullet allocates.
    static btDefaultCollisionConstructionInfo pool_sizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{pool_sizes()};
    btCollisionDispatcher dispatcher{&config};
    OrderedPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

    ContactTracker contacts;
    Sweeper sweeper;
    std::vector<Body*> movers;
    std::vector<BodyId> moved;
    bool movers_dirty = true;
    std::vector<StepHook*> hooks;
    std::unique_ptr<StepDigest> digest;
};

}  // namespace zd::phys
