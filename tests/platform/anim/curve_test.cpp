/*
 * Checks AnimationCurve on its own, without an engine: evaluation against values worked out by
 * hand, then reading from and writing to scene data. The curve is a cubic Hermite spline, held at
 * its end values outside the range of its keys.
 */
#include "platform/anim/curve.h"

#include "anim_fixture.h"

namespace zd::test {
namespace {

// Throws FieldError when the JSON is well formed but is not a curve.
AnimationCurve parse(const std::string& json) {
    return curve_from_json(Value::parse(json));
}

TEST(AnimationCurve, EvaluatesLikeTheHandWorkedValues) {
    // Three keys: (0, 0) flat, (1, 2) with slope 1, (3, 0) flat.
    const AnimationCurve three({{0, 0, 0, 0}, {1, 2, 1, 1}, {3, 0, 0, 0}});
    // Tangents are slopes per unit of time, so they are scaled by the segment's length. Halfway
    // through the second segment of three, from (1, 2) with slope 1 to (3, 0) flat, the value is 2
    // / 2 + 0 / 2 + 2 * 1 / 8 = 1.25. With a single key the tangents have no effect.
    struct Case {
        const char* what;
        AnimationCurve curve;
        float t, expected;
    } cases[] = {
        {"linear keys, a quarter in", AnimationCurve::linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear keys, three quarters in", AnimationCurve::linear(0, 0, 2, 10), 1.5f, 7.5f},
        {"flat tangents, a quarter in", AnimationCurve::ease_in_out(0, 0, 1, 10), 0.25f, 1.5625f},
        {"flat tangents, halfway", AnimationCurve::ease_in_out(0, 0, 1, 10), 0.5f, 5.0f},
        {"flat tangents, three quarters in", AnimationCurve::ease_in_out(0, 0, 1, 10), 0.75f,
         8.4375f},
        {"three keys, first segment", three, 0.5f, 0.875f},
        {"three keys, on the middle key", three, 1.0f, 2.0f},
        {"three keys, second segment halfway", three, 2.0f, 1.25f},
        {"three keys, second segment three quarters in", three, 2.5f, 0.40625f},
        {"clamped before the first key", AnimationCurve::linear(0, 0, 2, 10), -1.0f, 0.0f},
        {"clamped after the last key", AnimationCurve::linear(0, 0, 2, 10), 3.0f, 10.0f},
        {"one key holds everywhere", AnimationCurve({{0.5f, 7, 3, 3}}), 9.0f, 7.0f},
        {"no keys reads 0", AnimationCurve(), 0.5f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5) << c.what;
}

TEST(AnimationCurve, ReadsBothSceneDataFormsAndWritesItsKeysBack) {
    const AnimationCurve listed = parse("[[0, 0, 10, 10], [1, 10, 10, 10]]");
    const AnimationCurve wrapped = parse(R"({"keys": [[0, 0, 10, 10], [1, 10, 10, 10]]})");
    EXPECT_EQ(listed, AnimationCurve::linear(0, 0, 1, 10));
    EXPECT_EQ(wrapped, listed);
    // Goes through text rather than a Value, so the written form must parse again to equal keys.
    EXPECT_EQ(parse(FieldTraits<AnimationCurve>::to_json(listed).dump()), listed);
}

// Keys are counted from 0 in the messages. In the list with times 0, 1, 0.5 the fault is reported
// at key 2, the first one that does not come later than its predecessor.
TEST(AnimationCurve, BadSceneDataNamesTheKey) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"("ease")", "expected a curve"},
        {"[[0, 0, 0, 0], [1, 1, 0]]",
         "key 1: expected a key [time, value, in_tangent, out_tangent]"},
        {R"([[0, "a", 0, 0]])", "key 0: a key holds numbers only"},
        {"[[0, 0, 0, 0], [1, 1, 0, 0], [0.5, 2, 0, 0]]", "key 2: key times must increase"},
        {R"({"keys": [], "wrap": "loop"})", "holds only \"keys\""},
    };
    for (const auto& c : cases)
        expect_refused<FieldError>([&] { parse(c.json); }, c.json, {c.message});
}

}  // namespace
}  // namespace zd::test
