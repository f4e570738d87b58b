// Particles: the pool's life cycle, an emitter on the engine's frames (quality share, bursts,
// no heap use once warm) and what the renderer makes of them.

#include <gtest/gtest.h>

#include "platform/particles/particle_pool.h"
#include "platform/render/render_test_util.h"
#include "platform/render_scene/particle_emitter.h"
#include "render_scene_fixture.h"
#include "support/allocation_counter.h"

namespace zd::test {
namespace {

TEST(ParticlePool, FillsToItsCapacityFallsAndDiesOfAge) {
    fx::ParticlePool pool(10);
    fx::ParticleLook look{.lifetime = 0.5f, .lifetime_spread = 0, .speed = 0, .gravity = 10};
    pool.emit(25, {0, 5, 0}, {0, 1, 0}, {0, 0, 0}, look);
    EXPECT_EQ(pool.alive(), 10) << "births beyond the pool are skipped";
    gfx::MeshData quads;
    pool.update(0.25f, look);
    pool.write_quads(quads, look);
    ASSERT_EQ(quads.positions.size(), 40u);
    EXPECT_EQ(quads.indices.size(), 60u);
    EXPECT_LT(quads.positions[0].y, 5.0f) << "gravity pulls them down";
    EXPECT_GT(quads.colors[0].a, 0.0f);
    EXPECT_LT(quads.colors[0].a, 1.0f) << "half way through its life it has faded half way";
    pool.update(0.3f, look);
    EXPECT_EQ(pool.alive(), 0);
    pool.write_quads(quads, look);
    EXPECT_TRUE(quads.indices.empty());
}

class Particles : public RenderSceneTest {
protected:
    ParticleEmitter* emitter(ParticlePreset preset, int capacity) {
        Object* o = engine.create_object("Effect");
        o->set_position({0, 0, 6});
        auto* e = o->add_component<ParticleEmitter>();
        e->preset = preset;
        e->capacity = capacity;
        return e;
    }
};

TEST_F(Particles, QualitySetsHowManyAnEmitterHolds) {
    for (auto [quality, share] : {std::pair{gfx::GraphicsQuality::low, 0.3f},
                                  std::pair{gfx::GraphicsQuality::high, 1.0f}}) {
        system.set_quality(quality);
        ParticleEmitter* e = emitter(ParticlePreset::sparks, 100);
        e->burst = 500;
        e->fire_burst();
        EXPECT_EQ(e->alive(), static_cast<int>(100 * share)) << gfx::quality_name(quality);
    }
}

// What a frame allocates apart from the particles (the engine's own), measured first with the
// effects idle and then with them running flat out: the two are the same.
TEST_F(Particles, AnEmittingEffectUsesNoHeapOnceWarm) {
    camera("Main", {0, 0, 0});
    ParticleEmitter* smoke = emitter(ParticlePreset::tyre_smoke, 80);
    ParticleEmitter* sparks = emitter(ParticlePreset::sparks, 60);
    auto allocations = [&](int n) {
        const long before = zd::test::allocation_count();
        frames(n);
        return zd::test::allocation_count() - before;
    };
    frames(60);
    const long idle = allocations(300);
    smoke->emitting = true;
    sparks->burst_every = 0.25f;
    frames(120);
    ASSERT_GT(smoke->alive(), 10);
    EXPECT_EQ(allocations(300), idle);
    EXPECT_GT(smoke->alive(), 10);
    smoke->emitting = false;
    frames(120);
    EXPECT_EQ(smoke->alive(), 0) << "a stopped effect dies out";
}

class ParticlePixels : public GpuSceneTest {};

// Flames add light: a burst in front of a blue background turns its middle toward white.
TEST_F(ParticlePixels, AFlameBurstBrightensWhatIsBehindIt) {
    camera("Main", {0, 0, 0});
    Object* o = engine.create_object("Flame");
    o->set_position({0, 0, 4});
    auto* e = o->add_component<ParticleEmitter>();
    e->preset = ParticlePreset::explosion;
    e->burst = 60;
    e->capacity = 60;
    const gfx::Rgba before = gfx::testing::centre(picture());
    e->fire_burst();
    const gfx::Rgba lit = gfx::testing::centre(picture());
    EXPECT_LT(before.r, 10);
    EXPECT_GT(lit.r, 120);
}

}  // namespace
}  // namespace zd::test
