#pragma once
// Translations as every part of the game reaches them, also the engine's own overlays: the
// game's language manager serves them through the engine; with none installed a key reads as
// itself.

#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace zd {

class Translator {
public:
    virtual ~Translator() = default;
    // The text to show for `key` in the current language.
    virtual std::string translate(std::string_view key) = 0;
};

inline std::string translated(Engine& engine, std::string_view key) {
    Translator* t = engine.service<Translator>();
    return t ? t->translate(key) : std::string(key);
}

}  // namespace zd
