/*
 * Checks the game's synthesised sound clips by measuring their samples, since a test cannot listen
 * to them. Most tests walk one table of expected lengths and loop flags and look each clip up by
 * name in a library that is built once and shared. One-shots are judged by their ends, loops by
 * the seam where they repeat, and clips against each other by correlation. The last two tests
 * cover name lookup with replacement, and the conversion of float samples to sixteen bits.
 */
#include "game/audio/GameClips.h"

#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "support/ClipAnalysis.h"

namespace tide {
namespace {

using tw::AudioClip;
using tw::ClipLibrary;

using tw::test::correlation;
using tw::test::meanStep;
using tw::test::peak;
using tw::test::rms;
using tw::test::zeroCrossingRate;

constexpr int kRate = 44100;

// The clips are synthesised on the first call and reused by later ones. The reference is const, so
// a test that wants to add a clip has to work on a copy.
const ClipLibrary& library() {
    static const ClipLibrary built = ClipLibrary::synthesised(synthesiseGameClips, kRate);
    return built;
}

struct ClipCase {
    std::string_view name;
    double minSeconds, maxSeconds;
    bool loop;
};

// What each clip must be: plausible lengths for what it names, and which ones loop.
const ClipCase kClips[] = {
    {clipname::coin, 0.2, 1.0, false},        {clipname::cashRegister, 0.5, 2.0, false},
    {clipname::timeTicking, 0.5, 2.0, true},  {clipname::nitro, 0.5, 2.0, false},
    {clipname::buttonDown, 0.02, 0.15, false}, {clipname::buttonUp, 0.02, 0.15, false},
    {clipname::delivery, 0.4, 2.0, false},    {clipname::horn, 1.5, 3.0, false},
    {clipname::drop, 0.2, 1.5, false},        {clipname::timeLock, 0.1, 1.0, false},
    {clipname::timeStart, 0.15, 1.0, false},  {clipname::engine, 0.5, 4.0, true},
    {clipname::craneMotor, 0.5, 4.0, true},   {clipname::coinCount, 0.2, 2.0, true},
};

TEST(GameClips, EveryClipIsThereAudibleAndOfAPlausibleLength) {
    // The lookups below catch a missing clip; the count catches one that was added without a row
    // in the table.
    ASSERT_EQ(library().clips().size(), std::size(kClips));
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(std::string(c.name));
        auto clip = library().find(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->sampleRate(), kRate);
        EXPECT_EQ(clip->loop(), c.loop);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        EXPECT_GT(peak(clip->samples()), 0.25);
        EXPECT_GT(rms(clip->samples()), 0.01);
    }
}

TEST(GameClips, OneShotsStartAndEndOnSilence) {
    for (const ClipCase& c : kClips) {
        if (c.loop) continue;
        SCOPED_TRACE(std::string(c.name));
        // The samples are a view into the clip, which stays valid after this statement because the
        // shared library still holds the clip.
        auto s = library().find(c.name)->samples();
        // 30 is about 0.1 % of the sixteen-bit full scale, so the jump from or to silence is tiny.
        EXPECT_LE(std::abs(s.front()), 30);
        EXPECT_LE(std::abs(s.back()), 30);
    }
}

// The step from the last sample back to the first is as small as the steps inside the loop:
// no click each time it comes round. The same measure flags a loop cut short.
TEST(GameClips, LoopsComeRoundWithoutAClick) {
    auto seam = [](std::span<const int16_t> s) { return std::abs(int(s.front()) - int(s.back())); };
    for (const ClipCase& c : kClips) {
        if (!c.loop) continue;
        SCOPED_TRACE(std::string(c.name));
        auto s = library().find(c.name)->samples();
        // With a mean step of 100 the seam may be up to 302. The extra 2 leaves room for a loop so
        // quiet that its mean step is near zero.
        EXPECT_LE(seam(s), 3.0 * meanStep(s) + 2.0);
    }
    auto engine = library().find(clipname::engine)->samples();
    auto cutShort = engine.first(engine.size() * 9 / 10);
    EXPECT_GT(seam(cutShort), 3.0 * meanStep(cutShort) + 2.0);
}

TEST(GameClips, NamedClipsSoundDifferent) {
    const auto& clips = library().clips();
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = i + 1; j < clips.size(); ++j) {
            SCOPED_TRACE(clips[i]->name() + " / " + clips[j]->name());
            // The absolute value makes an upside-down copy of a clip count as the same sound.
            EXPECT_LT(std::abs(correlation(clips[i]->samples(), clips[j]->samples())), 0.5);
        }
}

TEST(GameClips, ButtonPressClicksLowerThanRelease) {
    auto down = library().find(clipname::buttonDown);
    auto up = library().find(clipname::buttonUp);
    // If the press crosses zero 1000 times a second, the release must do so more than 1500 times.
    EXPECT_LT(zeroCrossingRate(down->samples(), kRate) * 1.5, zeroCrossingRate(up->samples(), kRate));
}

TEST(GameClips, SynthesisIsTheSameEveryTime) {
    // Noise-based clips included: their seeds are fixed.
    for (std::string_view name : {clipname::nitro, clipname::engine, clipname::cashRegister}) {
        auto again = synthesiseGameClip(name, kRate);
        auto first = library().find(name)->samples();
        // Passing both ends of both ranges makes a difference in length fail as well.
        EXPECT_TRUE(std::equal(first.begin(), first.end(), again->samples().begin(), again->samples().end())) << name;
    }
}

TEST(ClipLibrary, LooksClipsUpByExactNameAndReplacesOnAdd) {
    // A copy, so that the replaced coin does not leak into the library the other tests share.
    ClipLibrary lib = library();
    EXPECT_FALSE(lib.find("Coin"));
    EXPECT_FALSE(lib.find("time ticking"));
    EXPECT_FALSE(synthesiseGameClip("whistle", kRate));

    auto mine = std::make_shared<const AudioClip>("coin", std::vector<int16_t>(100, 1000), kRate);
    lib.add(mine);
    EXPECT_EQ(lib.find("coin"), mine);
    EXPECT_EQ(lib.clips().size(), library().clips().size());
}

TEST(AudioClip, FromFloatClipsAndRoundsToSixteenBits) {
    const float in[] = {0.0f, 0.5f, -0.5f, 1.5f, -2.0f, std::nanf("")};
    auto clip = AudioClip::fromFloat("c", in, 8000, true);
    // Full scale is 32767: 0.5 gives 16383.5, which rounds away from zero to 16384. Values beyond
    // 1 are held at the ends, the lower one being -32767, and NaN becomes silence.
    const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 0};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), clip->samples().begin(), clip->samples().end()));
    EXPECT_DOUBLE_EQ(clip->length(), 6.0 / 8000);
    EXPECT_TRUE(clip->loop());
}

}  // namespace
}  // namespace tide
