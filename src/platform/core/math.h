#pragma once
// Vector math for the whole game, on glm, with the one axis convention the design's numbers use:
// y up; at rotation (0,0,0) forward is +z and right is +x; Euler angles (x, y, z) are degrees,
// applied z first, then x, then y; a positive x tilts forward downward, a positive y turns
// forward from +z toward +x.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zd {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static Color from_bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

constexpr Vec3 kForward{0, 0, 1};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kUp{0, 1, 0};

// Rotation from Euler degrees in the game's order (z, then x, then y).
Quat quat_from_euler(Vec3 degrees);
// Euler degrees of a rotation, each in [0, 360) like the design's inspector values.
Vec3 euler_from_quat(const Quat& q);
// Signed angle in (-180, 180].
float signed_angle(float degrees);
// A rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat look_rotation(Vec3 forward, Vec3 up = kUp);
Mat4 trs(Vec3 position, const Quat& rotation, Vec3 scale);

}  // namespace zd
