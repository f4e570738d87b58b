// Rendered frames: the whole frame of the main menu and of a race drawn by the OpenGL renderer
// into a hidden window (SDL's offscreen driver, or a window on a virtual display when
// SDL_VIDEODRIVER names one; Mesa's software rasteriser on a machine without a GPU), swap
// included. The race frame is measured at each graphics quality; in a window on a virtual
// display (Mesa's llvmpipe) low and medium are held to their targets, the rest is reported.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/race_session.h"
#include "platform/core/scene_manager.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/render_scene/render_system.h"
#include "platform/ui/screen.h"

namespace zd::bench {
namespace {

constexpr int kFrames = 300;

double process_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The game drawing into an off-screen OpenGL window for as long as it lives.
class RenderedGame {
public:
    RenderedGame() {
        window_ = gfx::Window::create({.size = {ui::kDefaultScreenWidth, ui::kDefaultScreenHeight},
                                       .vsync = false,
                                       .headless = true});
        if (window_) renderer_ = gfx::GlRenderer::create(*window_);
    }
    ~RenderedGame() { RenderSystem::of(game_.engine())->use_renderer(nullptr); }
    bool ready() const { return renderer_ != nullptr; }
    BenchGame& game() { return game_; }
    // Until then the game draws with the null renderer (a race's run-up goes quicker).
    void draw() { RenderSystem::of(game_.engine())->use_renderer(renderer_.get()); }

    // Frame times in milliseconds, the swap included, after a few frames that make the
    // textures and glyphs; and the process's CPU time per frame over all of them (every
    // rasteriser thread's), which other work on a shared machine changes far less.
    struct Frames {
        std::vector<double> ms;
        double cpu_ms_per_frame = 0;
    };
    Frames frames(int count, RaceSession* race = nullptr) {
        constexpr int kWarmUp = 30;
        for (int i = 0; i < kWarmUp; ++i) frame(race);
        Frames out;
        const double cpu_start = process_cpu_ms();
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            frame(race);
            out.ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        out.cpu_ms_per_frame = (process_cpu_ms() - cpu_start) / count;
        return out;
    }

private:
    void frame(RaceSession* race) {
        if (race)
            race->frame();
        else
            game_.frame();
        window_->swap();
    }

    BenchGame game_;
    std::unique_ptr<gfx::Window> window_;
    std::unique_ptr<gfx::GlRenderer> renderer_;
};

// Named with SDL's video driver: "offscreen" needs no display, "x11" is a window on a
// (virtual) display (SDL_VIDEODRIVER=x11 under xvfb-run, as scripts/run-bench does).
std::string driver_name() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "no video driver";
}

void report_frames(const std::string& what, const RenderedGame::Frames& frames,
                   std::optional<double> median_target = std::nullopt) {
    const std::string name = what + " (" + driver_name() + ")";
    if (median_target && driver_name() == "x11")
        report_at_most(name + ", median", percentile(frames.ms, 50), "ms", *median_target);
    else
        report_only(name + ", median", percentile(frames.ms, 50), "ms");
    report_only(name + ", 99th percentile", percentile(frames.ms, 99), "ms");
    report_only(name + ", CPU time", frames.cpu_ms_per_frame, "ms");
}

// This process's peak resident memory so far (VmHWM), in MB.
double peak_memory_mb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return static_cast<double>(std::atol(line.c_str() + 6)) / 1024.0;
    return 0;
}

void BM_RenderedMenuFrame(benchmark::State& state) {
    RenderedGame rendered;
    if (!rendered.ready()) return state.SkipWithError("no OpenGL 3.3 context off-screen");
    rendered.draw();
    if (!rendered.game().engine().scenes().load_now("main_menu")) fail("no main menu");
    for (auto _ : state) report_frames("rendered main-menu frame", rendered.frames(kFrames));
}
BENCHMARK(BM_RenderedMenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A full frame (1280 x 720) at 30 and 60 frames a second on the software renderer.
std::optional<double> race_frame_target(gfx::GraphicsQuality quality) {
    switch (quality) {
        case gfx::GraphicsQuality::low:
            return 16.7;
        case gfx::GraphicsQuality::medium:
            return 33.0;
        case gfx::GraphicsQuality::high:
            return std::nullopt;
    }
    return std::nullopt;
}

void BM_RenderedRaceFrame(benchmark::State& state) {
    const auto quality = static_cast<gfx::GraphicsQuality>(state.range(0));
    RenderedGame rendered;
    if (!rendered.ready()) return state.SkipWithError("no OpenGL 3.3 context off-screen");
    RenderSystem::of(rendered.game().engine())->set_quality(quality);
    RaceSession race(rendered.game());
    if (!race.load(1) || !race.run_to_go()) fail("level 1 did not start");
    rendered.draw();
    const std::string name =
        "rendered race frame, " + std::string(gfx::quality_name(quality)) + " quality";
    for (auto _ : state)
        report_frames(name, rendered.frames(kFrames, &race), race_frame_target(quality));
    // Run alone (scripts/run-bench does for high quality), the peak of that race by itself.
    report_only("peak memory so far, after the " + std::string(gfx::quality_name(quality)) +
                    " quality race (" + driver_name() + ", VmHWM)",
                peak_memory_mb(), "MB");
}
BENCHMARK(BM_RenderedRaceFrame)
    ->Arg(static_cast<int>(gfx::GraphicsQuality::low))
    ->Arg(static_cast<int>(gfx::GraphicsQuality::medium))
    ->Arg(static_cast<int>(gfx::GraphicsQuality::high))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zd::bench

int main(int argc, char** argv) {
    return zd::bench::run_benchmarks(argc, argv);
}
