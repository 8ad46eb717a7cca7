// The coin loop's pitch rule: the pitch rises with the amount from the lowest pitch (the amount
// is not offset by the span's low end) and stops at the highest.
#include "game/audio/CoinPitch.h"

#include <gtest/gtest.h>

namespace {

TEST(CoinPitch, RisesWithTheAmountFromTheLowestPitchUpToTheHighest) {
    const tide::CoinPitch standard;  // $10..$600 over 0.75..1
    tide::CoinPitch octave;  // $1 per percent, 0.01 per percent
    octave.minMaxCoinPitchValue = {100.0f, 200.0f};
    octave.minMaxCoinPitch = {1.0f, 2.0f};
    tide::CoinPitch flat;
    flat.minMaxCoinPitchValue = {50.0f, 50.0f};
    struct Case {
        const tide::CoinPitch& rule;
        int amount;
        float pitch;
    } cases[] = {
        {standard, -50, 0.75f}, {standard, 0, 0.75f},    {standard, 100, 0.792373f}, {standard, 250, 0.855932f},
        {standard, 589, 0.999576f}, {standard, 590, 1.0f}, {standard, 5000, 1.0f}, {octave, 50, 1.5f},
        {octave, 100, 2.0f},    {flat, 50, 0.75f},       {flat, 1000, 0.75f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.rule.pitchFor(c.amount), c.pitch, 1e-5f) << c.amount;
}

}  // namespace
