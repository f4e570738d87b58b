// zendrift: the game's executable.

#include <iostream>

#include "app/driver.h"
#include "app/game.h"
#include "app/options.h"
#include "platform/base/log.h"
#include "platform/services/app_services.h"

namespace zd {
namespace {

int run_headless(Game& game) {
    if (!game.load_first_scene()) return 2;
    while (!game.app().quit_requested()) game.frame(Game::kFrameSeconds);
    return 0;
}

int run(const Options& options) {
    Game game(options);
    if (auto error = game.start()) {
        std::cerr << "zendrift: " << *error << "\n";
        return 2;
    }
    if (options.drive) {
        Driver driver(game);
        return driver.run(std::cin, std::cout);
    }
    if (options.headless) return run_headless(game);
    std::cerr << "zendrift: this build has no window yet; run with --headless\n";
    return 2;
}

}  // namespace
}  // namespace zd

int main(int argc, char** argv) {
    auto parsed = zd::parse_options(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "zendrift: " << *error << "\n";
        return 2;
    }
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
