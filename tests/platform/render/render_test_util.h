/*
 * Compares and converts colours, reads an image's middle pixel and builds rotations for renderer
 * tests. A typical check passes a pixel from centre() and an expected colour from to_rgba() to
 * colour_near().
 */
#pragma once
// Small helpers shared by the renderer tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/image.h"

namespace zd::gfx::testing {

// The tolerance is inclusive and applies to each channel, alpha too: a difference of 6 passes and
// 7 fails. Channels are printed as int because bytes would appear as characters.
inline ::testing::AssertionResult colour_near(Rgba actual, Rgba expected, int tolerance = 6) {
    for (int c = 0; c < 4; ++c) {
        if (std::abs(int(actual[c]) - int(expected[c])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                   << ", " << int(actual.a) << ") is not within " << tolerance << " of ("
                   << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
                   << int(expected.a) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline Rgba to_rgba(glm::vec4 colour) {
    return Rgba(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f);
}

inline Rgba centre(const Image& image) {
    return image.at(image.width / 2, image.height / 2);
}

// Rotation from Euler degrees applied z, then x, then y (the game's convention).
inline glm::quat euler(float x, float y, float z) {
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

}  // namespace zd::gfx::testing
