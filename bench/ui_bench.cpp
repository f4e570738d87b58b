// Micro-benchmarks of the UI's per-frame work: laying out a HUD-sized canvas and building its
// draw list, the two walks every frame makes over the race HUD.

#include <benchmark/benchmark.h>

#include "app/all_types.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zd {
namespace {

// A canvas with `panels` panels of eight images each, every other panel hidden, like the HUD.
Canvas* hud(Engine& engine, int panels) {
    register_all_types();
    Object* root = engine.create_object("Canvas");
    Canvas* canvas = root->add_component<Canvas>();
    for (int p = 0; p < panels; ++p) {
        Object* panel = engine.create_object("Panel", root);
        RectTransform& rt = rect_transform_of(*panel);
        rt.anchor_min = {0, 0};
        rt.anchor_max = {1, 1};
        for (int i = 0; i < 8; ++i) {
            Object* item = engine.create_object("Item", panel);
            item->add_component<Image>();
            rect_transform_of(*item).set_anchored_position({10.0f * i, 5.0f * p});
        }
        panel->set_active(p % 2 == 0);
    }
    return canvas;
}

void BM_CanvasLayout(benchmark::State& state) {
    Engine engine;
    Canvas* canvas = hud(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) canvas->layout();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 9);
}
BENCHMARK(BM_CanvasLayout)->Arg(16);

void BM_DrawList(benchmark::State& state) {
    Engine engine;
    hud(engine, static_cast<int>(state.range(0)));
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        ui::build_draw_list(engine, items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_DrawList)->Arg(16);

}  // namespace
}  // namespace zd

BENCHMARK_MAIN();
