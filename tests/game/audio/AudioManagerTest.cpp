/*
 * Checks game audio at two levels. One test starts the whole game scene and looks at its manager
 * and mixer; the others build a small holder object with child sources and drive one component
 * directly. Those that depend on time or start-up step the engine by hand, so the expected moments
 * are exact.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSourcePitcher.h"
#include "game/audio/CoinPitchPlayer.h"
#include "game/core/GameState.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class AudioManagerTest : public twtest::GameFixture {
protected:
    // Object and clip get the same name, and the source becomes a child of the given parent.
    tw::AudioSource& sourceWith(tw::GameObject& parent, const char* clipName) {
        auto& s = engine->createObject(clipName, &parent.transform()).addComponent<tw::AudioSource>();
        s.setClip(audio->clip(clipName));
        return s;
    }
};

TEST_F(AudioManagerTest, TheGameSceneHasASourceForEverySoundAndAppliesSavedVolumes) {
    // The save has to be stored before the game starts, because the volumes are read from it then.
    storeSave(R"({"settings":{"fxVolume":-12.5,"musicVolume":-80}})");
    startGame();
    AudioManager* manager = AudioManager::instance();
    // Casting each index relies on the ids running from 0 to kAudioIdCount - 1 without gaps.
    for (int i = 0; i < kAudioIdCount; ++i) {
        audioId id = static_cast<audioId>(i);
        EXPECT_EQ(manager->GetAudioSource(id).clip()->name(), audioIdName(id));
    }
    float fx = 0, music = 0;
    ASSERT_TRUE(audio->mixer().getFloat("fxvolume", &fx));
    ASSERT_TRUE(audio->mixer().getFloat("musicvolume", &music));
    EXPECT_FLOAT_EQ(fx, -12.5f);
    EXPECT_FLOAT_EQ(music, -80.0f);
}

TEST_F(AudioManagerTest, FirstSourceOfANameWinsAndASoundHasOneVoice) {
    tw::GameObject& holder = engine->createObject("audio");
    auto& manager = holder.addComponent<AudioManager>();
    tw::AudioSource& first = sourceWith(holder, "time_ticking");
    tw::AudioSource& second = sourceWith(holder, "time_ticking");
    // Both sources exist before the first frame, so the manager has a real choice between them.
    engine->step(0.01);
    EXPECT_EQ(&manager.GetAudioSource(audioId::time_ticking), &first);
    manager.PlayOneShot(audioId::time_ticking);
    // The repeat must not spill over to the second source of that name.
    manager.PlayOneShot(audioId::time_ticking);
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
    manager.Stop(audioId::time_ticking);
    EXPECT_FALSE(first.isPlaying());

    manager.PlayOneShot(audioId::horn);  // no source for it: logged, nothing else
    EXPECT_TRUE(log.contains(tw::LogLevel::Error, "AudioSource with id was not found."));
}

TEST_F(AudioManagerTest, CoinPitchFollowsTheAmountAndStopsAfterItsTime) {
    tw::GameObject& holder = engine->createObject("summary");
    auto& player = holder.addComponent<CoinPitchPlayer>();
    player.coinloop = &sourceWith(holder, "coincount");
    engine->step(0.01);
    // The pitch is 0.75 + 0.25 * amount / 590, held between 0.75 and 1: 100 gives 0.75 + 0.042373
    // = 0.792373.
    struct Case {
        int amount;
        float pitch;
    } cases[] = {{0, 0.75f}, {-50, 0.75f}, {100, 0.792373f}, {589, 0.999576f}, {590, 1.0f}, {5000, 1.0f}};
    for (const auto& c : cases) {
        player.DoPlayPitch(c.amount, 0.8f);
        EXPECT_NEAR(player.coinloop->pitch(), c.pitch, 1e-5f) << c.amount;
    }
    EXPECT_TRUE(player.coinloop->isPlaying());
    engine->run(0.5, 0.05);
    // The first stop was due at 0.8 s. This call at 0.5 s moves it to 1.3 s, so the loop still
    // plays at 1.0 s and is silent at 1.4 s.
    player.DoPlayPitch(10, 0.8f);  // cancels the first stop
    engine->run(0.5, 0.05);
    EXPECT_TRUE(player.coinloop->isPlaying());
    engine->run(0.4, 0.05);
    EXPECT_FALSE(player.coinloop->isPlaying());
}

TEST_F(AudioManagerTest, ThrottlePitchSpansTheRangeWithTheBoostExtension) {
    tw::GameObject& holder = engine->createObject("engine sound");
    auto& pitcher = holder.addComponent<AudioSourcePitcher>();
    pitcher.audioSource = &sourceWith(holder, "engine");
    pitcher.inputRange = {0.0f, 1.0f};
    pitcher.pitchRange = {0.8f, 1.4f};
    pitcher.ChangePitchOnInput(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(pitcher.audioSource->pitch(), 0.8f);
    pitcher.ChangePitchOnInput(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(pitcher.audioSource->pitch(), 1.1f);
    // Input 3 is held to the range's end, giving 1.4, and the boost adds 0.25 on top: 1.65. Half
    // input without boost gave 0.8 + 0.5 * 0.6 = 1.1.
    pitcher.ChangePitchOnInput(3.0f, 0.25f);
    EXPECT_FLOAT_EQ(pitcher.audioSource->pitch(), 1.65f);
}

}  // namespace
