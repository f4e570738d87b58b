// A step depends on where the bodies are, not on the order the game placed them in: the
// game's systems walk their objects in whatever order their containers keep, which can change
// with memory layout (a different start-up path, working folder or earlier race).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/physics/bodies.h"
#include "platform/physics/world.h"

namespace zd::phys {
namespace {

using namespace test;

// Sledges (kinematic solids, each with a trigger riding along) plough through a heap of boxes
// on a floor of touching tiles. Every step the game places the sledges and their triggers,
// in the order `order` gives; every pose and contact is recorded.
std::vector<float> run_scene(unsigned order) {
    World world;
    for (int x = -4; x <= 4; ++x)
        for (int z = -4; z <= 4; ++z)
            world.create_body(box({x * 2.f, -0.5f, z * 2.f}, {1, 0.5f, 1}, 0));
    std::vector<BodyId> heap;
    for (int i = 0; i < 30; ++i) {
        BodyDesc desc = box({(i % 5) * 0.9f - 2, 0.5f + (i / 5) * 0.85f, (i / 5 % 3) * 0.9f - 1},
                            glm::vec3(0.4f), 1);
        desc.rotation = glm::angleAxis(0.3f * i, glm::normalize(glm::vec3(1, 2, 3)));
        heap.push_back(world.create_body(desc));
    }
    std::vector<BodyId> placed;
    for (int i = 0; i < 6; ++i) {
        BodyDesc sledge = box({0, 0.5f, 0}, {0.3f, 0.5f, 1.2f}, 1);
        sledge.kinematic = true;
        placed.push_back(world.create_body(sledge));
        BodyDesc sensor = trigger_box({0, 0.5f, 0}, {1, 1, 2});
        sensor.kinematic = true;
        placed.push_back(world.create_body(sensor));
    }
    std::mt19937 shuffle(order);
    std::vector<float> record;
    auto put = [&](glm::vec3 v) { record.insert(record.end(), {v.x, v.y, v.z}); };
    for (int step = 0; step < 200; ++step) {
        std::vector<std::size_t> sequence(placed.size());
        for (std::size_t i = 0; i < sequence.size(); ++i) sequence[i] = i;
        if (order) std::shuffle(sequence.begin(), sequence.end(), shuffle);
        for (std::size_t i : sequence) {
            const float lane = float(i / 2) - 2.5f, t = step / 50.f;
            world.set_transform(placed[i], {lane * 1.1f, 0.5f, -6 + 3 * t + lane * std::sin(t)},
                                glm::angleAxis(0.2f * std::sin(t + lane), glm::vec3(0, 1, 0)));
        }
        world.step(1.f / 50);
        for (BodyId id : heap) {
            put(world.position(id));
            const glm::quat q = world.rotation(id);
            record.insert(record.end(), {q.w, q.x, q.y, q.z});
        }
        for (const ContactEvent& e : world.contacts()) {
            record.insert(record.end(), {float(e.body_a), float(e.body_b), float(e.phase)});
            put(e.point);
            put(e.normal);
        }
    }
    return record;
}

bool bit_identical(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(PhysicsDeterminism, BodiesPlacedInAnyOrderStepTheSame) {
    const std::vector<float> in_order = run_scene(0);
    for (unsigned order : {1u, 2u, 3u})
        EXPECT_TRUE(bit_identical(run_scene(order), in_order)) << "placing order " << order;
}

}  // namespace
}  // namespace zd::phys
