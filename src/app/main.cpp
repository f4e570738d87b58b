// zendrift: the game's executable.

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "app/analytics_report.h"
#include "app/autopilot.h"
#include "app/driver.h"
#include "app/game.h"
#include "app/options.h"
#include "app/signals.h"
#include "app/window_main.h"
#include "platform/base/log.h"
#include "platform/physics/step_digest.h"
#include "platform/physics_scene/physics_system.h"
#include "platform/services/app_services.h"

namespace zd {
namespace {

// Every pass advances the game by the same 1/60 s, however long it really took. Quitting is
// checked between frames, so a frame under way is finished first.
int run_headless(Game& game) {
    if (!game.load_first_scene()) return 2;
    while (!game.app().quit_requested() && !quit_signalled()) game.frame(Game::kFrameSeconds);
    return 0;
}

// The first mode that matches wins: --autoplay 2 together with --demo plays only level 2. The
// report returns before a Game is built.
int run(const Options& options) {
    if (options.analytics_report) return run_analytics_report(options);
    Game game(options);
    if (auto error = game.start()) {
        std::cerr << "zendrift: " << *error << "\n";
        return 2;
    }
    if (options.drive) {
        Driver driver(game);
        return driver.run(std::cin, std::cout);
    }
    if (options.autoplay_level > 0) {
        phys::World& world = PhysicsSystem::of(game.engine())->world();
        // Switched on before autoplay() so that the race's steps are in the fingerprint.
        if (options.physics_digest) world.record_digest();
        AutopilotResult r = autoplay(game, options.autoplay_level, std::cout);
        if (const phys::StepDigest* digest = world.digest())
            std::printf("physics: %llu steps, digest %016llx, motion %016llx\n",
                        static_cast<unsigned long long>(digest->steps()),
                        static_cast<unsigned long long>(digest->value()),
                        static_cast<unsigned long long>(digest->motion()));
        // The check keeps the division below from a zero time; 60 s simulated in 0.5 s prints 120
        // x real time.
        if (options.bench && r.wall_seconds > 0)
            std::printf("bench: simulated %.1f s in %.3f s wall, %.0f x real time\n",
                        r.simulated_seconds, r.wall_seconds, r.simulated_seconds / r.wall_seconds);
        return exit_status(r);
    }
    if (options.demo) {
        int status = 0;
        for (int level = 1; level <= 3; ++level) {
            AutopilotResult r = autoplay(game, level, std::cout);
            // Keeps the worst result while still playing the remaining levels: statuses 0, 1, 0
            // end as 1.
            status = std::max(status, exit_status(r));
        }
        std::cout << "To play in a window, run 'make run' from a desktop session.\n";
        return status;
    }
    if (options.headless) return run_headless(game);
    return run_window(game);
}

}  // namespace
}  // namespace zd

int main(int argc, char** argv) {
    // Installed before anything else, so a quit signal during a headless start is remembered and
    // ends the loop at its first check.
    zd::install_signal_handlers();
    auto parsed = zd::parse_options(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "zendrift: " << *error << "\n";
        return 2;
    }
    // Refers into parsed, which lives until main returns. A parse error has already won over
    // --help by this point.
    const auto& options = std::get<zd::Options>(parsed);
    if (options.help) {
        std::cout << zd::usage_text();
        return 0;
    }
    if (options.version) {
        std::cout << zd::version_text() << "\n";
        return 0;
    }
    return zd::run(options);
}
