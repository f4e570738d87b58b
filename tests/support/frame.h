#pragma once
// The fixed frame time of headless runs, 60 frames a second, as the tests step the engine.

namespace zd::test {

inline constexpr float kFrame = 1.0f / 60;

}  // namespace zd::test
