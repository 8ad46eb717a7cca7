/*
 * Pins down how the mixer keeps a level for each group, turns it into linear gain and counts
 * changes. Levels go in by parameter name through setFloat and come back through getFloat, gain
 * and revision. Each test makes its own mixer, so both groups begin at 0 dB and the revision at 0.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw {
namespace {

struct SetCase {
    const char* name;
    float decibels;
    bool accepted;
    float fxAfter, musicAfter;  // dB
};

TEST(AudioMixer, ExposedParametersSetTheirOwnGroupOnly) {
    const SetCase cases[] = {
        {"fxvolume", -12.0f, true, -12.0f, 0.0f},
        {"musicvolume", -30.0f, true, 0.0f, -30.0f},
        {"fxvolume", -200.0f, true, -80.0f, 0.0f},  // below silence: clamped
        {"musicvolume", 50.0f, true, 0.0f, 20.0f},  // above the headroom: clamped
        {"mastervolume", -10.0f, false, 0.0f, 0.0f},
        {"FxVolume", -10.0f, false, 0.0f, 0.0f},    // names are exact
        {"fxvolume", std::nanf(""), false, 0.0f, 0.0f},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.decibels));
        AudioMixer mixer;
        EXPECT_EQ(mixer.setFloat(c.name, c.decibels), c.accepted);
        // Starts at 1 dB, which no case expects, so a getFloat that returned true without writing
        // would fail below.
        float fx = 1.0f, music = 1.0f;
        ASSERT_TRUE(mixer.getFloat("fxvolume", &fx));
        ASSERT_TRUE(mixer.getFloat("musicvolume", &music));
        EXPECT_FLOAT_EQ(fx, c.fxAfter);
        EXPECT_FLOAT_EQ(music, c.musicAfter);
        EXPECT_EQ(mixer.revision() != 0, c.accepted);
    }
}

TEST(AudioMixer, UnknownNameLeavesTheValueUntouched) {
    AudioMixer mixer;
    float value = 7.0f;
    EXPECT_FALSE(mixer.getFloat("volume", &value));
    EXPECT_EQ(value, 7.0f);
}

TEST(AudioMixer, DecibelsBecomeLinearGain) {
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {6.0206f, 2.0f}, {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f}};
    // The tolerance is 0.1% of the gain plus 1e-7, so it stays above zero when the expected gain
    // is 0. At -80 dB the plain formula would give 1e-4, far outside 1e-7, so that case demands
    // true silence.
    for (auto [db, gain] : cases) EXPECT_NEAR(AudioMixer::decibelsToGain(db), gain, gain * 1e-3 + 1e-7) << db;

    AudioMixer mixer;
    mixer.setFloat("musicvolume", -80.0f);
    EXPECT_EQ(mixer.gain(AudioGroup::Music), 0.0f);
    EXPECT_EQ(mixer.gain(AudioGroup::Fx), 1.0f);
}

TEST(AudioMixer, RevisionMovesOnlyOnAChange) {
    AudioMixer mixer;
    mixer.setFloat("fxvolume", -3.0f);
    const uint64_t afterChange = mixer.revision();
    // Repeating the stored value or naming an unknown parameter must not move the count.
    mixer.setFloat("fxvolume", -3.0f);
    mixer.setFloat("nothing", -9.0f);
    EXPECT_EQ(mixer.revision(), afterChange);
    mixer.setFloat("musicvolume", -3.0f);
    EXPECT_GT(mixer.revision(), afterChange);
}

}  // namespace
}  // namespace tw
