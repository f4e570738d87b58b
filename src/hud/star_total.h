#pragma once
// The star total the value labels show: the digits at positions 1 to 30 of the saved strings
// "stars_value1" to "stars_value3", one per level (position 0 is not a level). Anything that is
// not a digit counts nothing.

namespace zd {

class Engine;

int star_total(const Engine& engine);

}  // namespace zd
