// Micro-benchmarks of the engine's hot paths: messages, tag look-ups, sequences, contacts,
// transforms and the look-ups of components by type.

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace zd {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The component that reacts in these benchmarks: it adds up message arguments and counts trigger
// contacts. It also serves as the type searched for in the look-up benchmarks.
class Receiver : public Behaviour {
    ZD_COMPONENT(Receiver, Behaviour)
public:
    // The string is the name send_message uses in BM_MessageDispatch, so the two must stay the
    // same.
    static void describe(Describe<Receiver>& d) { d.op("bump", &Receiver::bump); }
    void bump(int n) { total += n; }
    void on_trigger_enter(const Contact&) override { ++contacts; }
    int total = 0;
    int contacts = 0;
};

class Waiter : public Behaviour {
public:
    // Never finishes by itself: after each resume it counts and suspends again for one frame. The
    // run up to the first co_await adds nothing to resumes.
    Sequence loop() {
        for (;;) {
            co_await wait_frames(1);
            ++resumes;
        }
    }
    int resumes = 0;
};

void BM_MessageDispatch(benchmark::State& state) {
    Engine engine;
    Object* o = engine.create_object("o");
    auto* r = o->add_component<Receiver>();
    // These components register no "bump", so the message goes to an object where just one of five
    // components handles it.
    for (int i = 0; i < 4; ++i) o->add_component<Waiter>();
    // Built once outside the loop, which keeps the cost of making the Value out of the timing.
    const Value arg = 1;
    for (auto _ : state) o->send_message("bump", arg);
    benchmark::DoNotOptimize(r->total);
}
BENCHMARK(BM_MessageDispatch);

void BM_TagLookup(benchmark::State& state) {
    Engine engine;
    // 500 objects share the tags "a" and "b" evenly; the one tagged "ingamegui" is created last,
    // as object 501.
    for (int i = 0; i < 500; ++i)
        engine.create_object("o" + std::to_string(i))->set_tag(i % 2 ? "a" : "b");
    engine.create_object("hud")->set_tag("ingamegui");
    for (auto _ : state) benchmark::DoNotOptimize(engine.find_with_tag("ingamegui"));
}
BENCHMARK(BM_TagLookup);

void BM_SequenceResume(benchmark::State& state) {
    Engine engine;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = engine.create_object("w")->add_component<Waiter>();
        // The sequence is a member coroutine that touches its Waiter's fields, so the Waiter has
        // to outlive it. The engine owns both for the whole benchmark.
        w->start_sequence(w->loop());
        waiters.push_back(w);
    }
    for (auto _ : state) engine.frame(kFrame);
    // One iteration is a frame that resumes every waiter, so the rate is per resume: with 100
    // waiters, 1,000 iterations count as 100,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequenceResume)->Arg(100);

void BM_ContactDelivery(benchmark::State& state) {
    Engine engine;
    Object* a = engine.create_object("a");
    Object* b = engine.create_object("b");
    a->add_component<Receiver>();
    b->add_component<Receiver>();
    Contact ca, cb;
    // Each contact names the opposite object: ca describes the touch as a sees it, cb as b sees
    // it.
    ca.other = b;
    cb.other = a;
    for (auto _ : state) engine.deliver_contact(*a, *b, Engine::ContactPhase::enter, true, ca, cb);
}
BENCHMARK(BM_ContactDelivery);

void BM_TransformUpdate(benchmark::State& state) {
    Engine engine;
    Object* root = engine.create_object("car");
    Object* at = root;
    // Each part becomes the parent of the next, so at ends as the deepest object, eight levels
    // below root.
    for (int i = 0; i < 8; ++i) at = engine.create_object("part", at);
    float x = 0;
    for (auto _ : state) {
        // Moving the root before each read means the leaf's position depends on an ancestor that
        // has just changed, not on one that stayed still since the last read.
        root->set_position({x += 0.01f, 0, 0});
        benchmark::DoNotOptimize(at->position());
    }
}
BENCHMARK(BM_TransformUpdate);

class Other : public Behaviour {};

// The last of four components on an object, as a HUD object looks for its RectTransform.
void BM_GetComponent(benchmark::State& state) {
    Engine engine;
    Object* o = engine.create_object("o");
    for (int i = 0; i < 3; ++i) o->add_component<Other>();
    o->add_component<Receiver>();
    for (auto _ : state) benchmark::DoNotOptimize(o->get_component<Receiver>());
}
BENCHMARK(BM_GetComponent);

// The three canvases among a race scene's worth of components, into a list kept for reuse.
void BM_FindObjectsOfType(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 600; ++i) engine.create_object("o")->add_component<Other>();
    for (int i = 0; i < 3; ++i) engine.create_object("c")->add_component<Receiver>();
    std::vector<Receiver*> found;
    for (auto _ : state) {
        engine.find_objects_of_type(found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_FindObjectsOfType);

}  // namespace
}  // namespace zd

BENCHMARK_MAIN();
