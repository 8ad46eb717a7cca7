// The coin loop's pitch rule: the amount range spreads evenly over the pitch range, and amounts
// outside it play at the nearer end.
#include "game/audio/CoinPitch.h"

#include <gtest/gtest.h>

namespace {

TEST(CoinPitch, AmountsSpreadOverThePitchRangeAndPlayAtTheNearerEndOutside) {
    const tide::CoinPitch standard;  // $10..$600 over 0.75..1
    tide::CoinPitch octave;
    octave.minMaxCoinPitchValue = {100.0f, 200.0f};
    octave.minMaxCoinPitch = {1.0f, 2.0f};
    tide::CoinPitch flat;
    flat.minMaxCoinPitchValue = {50.0f, 50.0f};
    struct Case {
        const tide::CoinPitch& rule;
        int amount;
        float pitch;
    } cases[] = {
        {standard, -50, 0.75f}, {standard, 0, 0.75f},  {standard, 10, 0.75f},  {standard, 305, 0.875f},
        {standard, 600, 1.0f},  {standard, 5000, 1.0f}, {octave, 150, 1.5f},    {octave, 99, 1.0f},
        {octave, 201, 2.0f},    {flat, 50, 0.75f},     {flat, 1000, 0.75f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.rule.pitchFor(c.amount), c.pitch, 1e-5f) << c.amount;
}

}  // namespace
