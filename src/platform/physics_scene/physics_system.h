#pragma once
// Connects the objects' Rigidbody and Collider components to the physics world: builds their
// bodies, keeps poses in step both ways, runs the fixed steps and delivers the contacts to the
// components of both objects. Queries (rays, spheres) and the project's layer settings are here.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/world.h"

namespace zd {

class Collider;
class Rigidbody;

struct RaycastHit {
    Object* object = nullptr;      // the object whose body was hit
    Collider* collider = nullptr;  // its first collider
    Vec3 point{0}, normal{0};
    float distance = 0;
};

class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    static PhysicsSystem* of(const Engine& engine) { return engine.service<PhysicsSystem>(); }
    phys::World& world() { return *world_; }

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance,
                                      std::uint32_t layer_mask = phys::kAllLayers,
                                      bool hit_triggers = false);
    std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                        std::uint32_t layer_mask = phys::kAllLayers,
                                        bool hit_triggers = false);
    std::vector<Collider*> overlap_sphere(Vec3 center, float radius,
                                          std::uint32_t layer_mask = phys::kAllLayers);
    void ignore_layer_collision(int a, int b, bool ignore = true);
    int layer_mask(std::string_view layer_name) const;  // 0 when no such layer

    // The body an object's Rigidbody drives (0 when it has none yet).
    phys::BodyId body_of(const Object& owner);
    void mark_dirty(Object* owner);

    void fixed_step(float dt) override;
    void component_destroyed(Component& c) override;
    void object_destroyed(Object& o) override;

private:
    struct Record;
    void rebuild_dirty();
    void rebuild(Object* owner);
    void remove(Object* owner);
    // Tells the world whose owners listen to contacts, after components came or went.
    void refresh_hearing();
    void sync_in();
    void sync_out();
    void deliver_contacts();
    Record* record_of(std::uint64_t user);

    Engine& engine_;
    std::unique_ptr<phys::World> world_;
    std::unordered_map<Object*, std::unique_ptr<Record>> records_;
    std::unordered_map<std::uint64_t, Record*> by_user_;
    std::vector<Record*> listed_;  // in creation order: every run walks them alike
    std::uint64_t synced_changes_ = 0;  // the engine's transform changes at the last sync_in
    std::uint64_t heard_version_ = 0;   // the engine's components version at the last refresh
    std::vector<Object*> dirty_;
    std::uint64_t next_user_ = 1;
};

}  // namespace zd
