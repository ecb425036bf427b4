#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

struct Sample {
    CurveInterpolation interpolation;
    float time;
    float expected;
};

class CurveSamples : public ::testing::TestWithParam<Sample> {};

// Keys at 0 -> 0, 1 -> 10, 2 -> 30, 4 -> 30.
TEST_P(CurveSamples, PassThroughKeysAndHoldOutsideThem) {
    const AnimationCurve curve({{0, 0}, {1, 10}, {2, 30}, {4, 30}}, GetParam().interpolation);
    EXPECT_NEAR(curve.Evaluate(GetParam().time), GetParam().expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveSamples,
    ::testing::Values(Sample{CurveInterpolation::Linear, -1, 0}, Sample{CurveInterpolation::Linear, 0.25f, 2.5f},
                      Sample{CurveInterpolation::Linear, 1.5f, 20}, Sample{CurveInterpolation::Linear, 9, 30},
                      // Smooth: flat at the first key, a tangent of 15 through the rising key at 1,
                      // and flat from the key at 2 where the curve levels off: no overshoot past 30.
                      Sample{CurveInterpolation::Smooth, 0, 0}, Sample{CurveInterpolation::Smooth, 0.5f, 3.125f},
                      Sample{CurveInterpolation::Smooth, 1, 10}, Sample{CurveInterpolation::Smooth, 2, 30},
                      Sample{CurveInterpolation::Smooth, 3, 30}, Sample{CurveInterpolation::Smooth, 9, 30}));

}  // namespace
}  // namespace ka
