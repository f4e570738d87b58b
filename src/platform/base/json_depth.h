#pragma once
// How deeply a JSON text nests, found without parsing it: the JSON library parses any depth
// but copies, prints and destroys values recursively, so a text from outside nested a
// hundred thousand levels deep overflows the stack. Readers of outside JSON check first.

#include <string_view>

namespace zd {

// The game's own files and messages nest a handful of levels; this leaves room to spare.
inline constexpr int kMaxJsonDepth = 64;

// False when brackets outside strings nest deeper than `max_depth` anywhere in `text`.
bool json_depth_within(std::string_view text, int max_depth = kMaxJsonDepth);

}  // namespace zd
