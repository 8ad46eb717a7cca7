/*
 * Checks the easing curves in two ways: a sweep over the enum for what holds for every curve, and
 * a table of sample values for the shape of single ones. Both run in loops, so SCOPED_TRACE puts
 * the curve's name into a failure message.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace tw;

namespace {

constexpr Ease kFirst = Ease::Linear;
constexpr Ease kLast = Ease::BounceInOut;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Counts through the enum's integer values, so a curve placed after BounceInOut stays untested
    // until kLast moves.
    for (int i = static_cast<int>(kFirst); i <= static_cast<int>(kLast); ++i) {
        Ease curve = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(curve)));
        EXPECT_EQ(ease(curve, 0.0f), 0.0f);
        EXPECT_EQ(ease(curve, 1.0f), 1.0f);
        EXPECT_EQ(ease(curve, -0.5f), 0.0f);
        EXPECT_EQ(ease(curve, 1.5f), 1.0f);
        EXPECT_EQ(easeFromName(easeName(curve)), curve);
    }
    EXPECT_EQ(easeFromName("wobbly"), std::nullopt);
}

struct EasePoint {
    Ease curve;
    float t;
    float expected;
};

TEST(EaseTest, CurvesPassThroughTheirKnownPoints) {
    // Worked values: CircIn at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and QuadInOut at 0.75 is 1 - 2 ·
    // 0.25² = 0.875.
    const EasePoint points[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::Linear, 0.25f, 0.25f},
        {Ease::SineIn, 0.5f, 0.2928932f},   {Ease::SineOut, 0.5f, 0.7071068f},
        {Ease::SineInOut, 0.5f, 0.5f},      {Ease::SineInOut, 0.25f, 0.1464466f},
        {Ease::QuadIn, 0.5f, 0.25f},        {Ease::QuadOut, 0.5f, 0.75f},
        {Ease::QuadInOut, 0.5f, 0.5f},      {Ease::QuadInOut, 0.25f, 0.125f},
        {Ease::QuadInOut, 0.75f, 0.875f},   {Ease::CubicIn, 0.5f, 0.125f},
        {Ease::CubicOut, 0.5f, 0.875f},     {Ease::QuartIn, 0.5f, 0.0625f},
        {Ease::CircIn, 0.6f, 0.2f},        {Ease::BounceOut, 1.0f / 2.75f, 1.0f},
    };
    for (const EasePoint& p : points) {
        SCOPED_TRACE(std::string(easeName(p.curve)) + " at " + std::to_string(p.t));
        EXPECT_NEAR(ease(p.curve, p.t), p.expected, 1e-5f);
    }
    // The back curves overshoot their ends on the way.
    EXPECT_LT(ease(Ease::BackIn, 0.2f), 0.0f);
    EXPECT_GT(ease(Ease::BackOut, 0.8f), 1.0f);
}

}  // namespace
