#pragma once
// The game's own start-up for a fuzz target, once per process: every component type
// registered, the shipped content loaded.

#include <cstdio>
#include <cstdlib>

#include "app/game.h"
#include "fuzz/fuzz_support.h"

namespace zd::fuzz {

inline Game& started_game(bool drive) {
    static Game* game = [drive] {
        Options options;
        options.headless = true;
        options.drive = drive;
        options.data_dir = scratch_dir() / "data";
        auto* g = new Game(options);  // lives as long as the process
        if (auto error = g->start()) {
            std::fprintf(stderr, "the game does not start: %s\n", error->c_str());
            std::abort();
        }
        return g;
    }();
    return *game;
}

}  // namespace zd::fuzz
