/*
 * Drives sources through play, stop, seek, loop, pause, deactivation and destruction, and checks
 * what the device's voices then do. The fixture pairs a manual clock with manual audio output, so
 * sound advances by running frames and not by waiting. Tests ask the source about its own state,
 * and use its voice handle to ask the device for gain, pitch or playing state. The last test
 * builds its own engine to cover a missing system and a missing device.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "TestClips.h"
#include "engine/core/Log.h"

namespace tw {
namespace {

// Sources on the manual device: sound moves exactly as far as the engine's frames do.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource& makeSource(std::string_view clip, AudioGroup group = AudioGroup::Fx) {
        auto& s = engine.createObject(std::string(clip)).addComponent<AudioSource>();
        s.setClip(audio.clip(clip));
        s.setGroup(group);
        return s;
    }
    static constexpr double kFrame = 1.0 / 60;
    void frame() { engine.step(kFrame); }
    /// Frames for `seconds` of sound, and one more.
    void runPast(double seconds) { engine.run(seconds + kFrame, kFrame); }

    // Order matters: audio is built on engine and device refers into audio, so they must be
    // declared in this sequence. Destruction runs the other way and takes audio down before
    // engine.
    Engine engine{std::make_unique<ManualClock>()};
    AudioSystem audio{engine, {.device = {AudioOutput::Manual, {}}, .makeClips = test::testClips}};
    AudioDevice& device = audio.device();
};

TEST_F(AudioSourceTest, PlaysUntilItsClipEndsOrItIsStopped) {
    AudioSource& click = makeSource(test::clipname::click);
    EXPECT_FALSE(click.isPlaying());
    click.play();
    EXPECT_TRUE(click.isPlaying());
    // The click lasts 0.04 s, so this asks for 0.04 - 0.0333 = 0.0067 s, still short of its end.
    // The three frames' worth asked for next carries it past.
    engine.run(click.clip()->length() - 2 * kFrame, kFrame);
    EXPECT_TRUE(click.isPlaying());
    runPast(2 * kFrame);
    EXPECT_FALSE(click.isPlaying());

    AudioSource& horn = makeSource(test::clipname::longTone);
    horn.play();
    horn.setTime(horn.clip()->length() - 0.02);  // skip to its last moments
    runPast(0.02);
    EXPECT_FALSE(horn.isPlaying());

    horn.play();
    EXPECT_TRUE(horn.isPlaying());
    horn.stop();
    EXPECT_FALSE(horn.isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheSameVoice) {
    AudioSource& horn = makeSource(test::clipname::longTone);
    horn.play();
    const AudioDevice::Voice voice = horn.voiceHandle();
    // Seeks far into the 2.5 s tone, so that a time under 1.0 after the second play shows a
    // restart.
    horn.setTime(1.5);
    EXPECT_GE(horn.time(), 1.4);
    horn.play();
    EXPECT_EQ(horn.voiceHandle(), voice);
    EXPECT_LT(horn.time(), 1.0);
    EXPECT_TRUE(horn.isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipRunsOnPastItsEnd) {
    AudioSource& counter = makeSource(test::clipname::loopA);
    counter.setLoop(true);
    counter.play();
    const double length = counter.clip()->length();
    // From 0.47 s in a 0.5 s loop, 0.05 s more reaches 0.52 s, which wraps to 0.02 s.
    counter.setTime(length - 0.03);
    engine.run(0.05, kFrame);
    EXPECT_NEAR(counter.time(), 0.02, 1e-3);  // came round
    EXPECT_TRUE(counter.isPlaying());
}

TEST_F(AudioSourceTest, PlaysAtVolumeTimesItsGroupGainAndFollowsTheMixer) {
    AudioSource& effect = makeSource(test::clipname::loopB, AudioGroup::Fx);
    AudioSource& music = makeSource(test::clipname::loopC, AudioGroup::Music);
    effect.setLoop(true);
    music.setLoop(true);
    effect.setVolume(0.5f);
    effect.play();
    music.play();
    // No frame has run yet, so the gain must be right from play on: volume 0.5 times 1.0 for a
    // group at 0 dB.
    EXPECT_NEAR(device.gain(effect.voiceHandle()), 0.5f, 1e-4);
    EXPECT_NEAR(device.gain(music.voiceHandle()), 1.0f, 1e-4);

    // -6.0206 dB is a gain of 0.5, so the effect drops to 0.5 * 0.5 = 0.25 once a frame has run,
    // while the music keeps its level.
    audio.mixer().setFloat("fxvolume", -6.0206f);
    frame();
    EXPECT_NEAR(device.gain(effect.voiceHandle()), 0.25f, 1e-4);
    EXPECT_NEAR(device.gain(music.voiceHandle()), 1.0f, 1e-4);

    audio.mixer().setFloat("musicvolume", -80.0f);
    effect.setVolume(2.0f);  // clamped to full
    frame();
    EXPECT_NEAR(device.gain(effect.voiceHandle()), 0.5f, 1e-4);
    EXPECT_EQ(device.gain(music.voiceHandle()), 0.0f);

    effect.setPitch(1.5f);
    EXPECT_FLOAT_EQ(device.pitch(effect.voiceHandle()), 1.5f);
    effect.setPitch(-1.0f);
    EXPECT_FLOAT_EQ(device.pitch(effect.voiceHandle()), 0.0f);
}

TEST_F(AudioSourceTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    AudioSource& motor = makeSource(test::clipname::loopC);
    motor.setLoop(true);
    motor.play();
    motor.gameObject().setActive(false);
    EXPECT_FALSE(motor.isPlaying());
    motor.gameObject().setActive(true);
    EXPECT_FALSE(motor.isPlaying());

    AudioSource& engineLoop = makeSource(test::clipname::loopB);
    engineLoop.setLoop(true);
    // The component was enabled when it was added, before this flag was set, so the object is
    // switched off and on to enable it again.
    engineLoop.setPlayOnAwake(true);
    engineLoop.gameObject().setActive(false);
    engineLoop.gameObject().setActive(true);
    EXPECT_TRUE(engineLoop.isPlaying());  // plays again each time it comes back

    // Kept because the source is gone after the frame, while the device can still be asked about
    // the handle.
    const AudioDevice::Voice voice = engineLoop.voiceHandle();
    engine.destroy(engineLoop.gameObject());
    frame();
    EXPECT_FALSE(device.isPlaying(voice));
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopWithIt) {
    AudioSource& source = makeSource(test::clipname::loopB);
    source.setLoop(true);
    source.play();
    source.playOneShot(audio.clip(test::clipname::longTone), 0.5f);
    source.playOneShot(audio.clip(test::clipname::longTone), 0.5f);
    EXPECT_TRUE(device.isPlaying(source.voiceHandle()));  // not interrupted
    // No frame has run, so the 2.5 s one-shots cannot have ended by themselves; stop must end them
    // too for isPlaying to be false.
    source.stop();
    EXPECT_FALSE(source.isPlaying());

    AudioSource& quiet = makeSource(test::clipname::shortTone);
    // The source's own clip is never started, so isPlaying must count a one-shot alone.
    quiet.playOneShot(audio.clip(test::clipname::lowClick));
    EXPECT_TRUE(quiet.isPlaying());
    runPast(audio.clip(test::clipname::lowClick)->length());
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, SoundHoldsWhileTheEngineIsPaused) {
    AudioSource& horn = makeSource(test::clipname::longTone);
    horn.play();
    frame();
    engine.setPaused(true);
    // This frame runs while paused, so the time must still be that of the single frame before it.
    frame();
    const double heldAt = horn.time();
    EXPECT_NEAR(heldAt, kFrame, 1e-4);
    engine.run(1.0, kFrame);
    EXPECT_EQ(horn.time(), heldAt);
    EXPECT_TRUE(horn.isPlaying());
    engine.setPaused(false);
    frame();
    EXPECT_NEAR(horn.time(), heldAt + kFrame, 1e-4);
}

TEST_F(AudioSourceTest, MisuseIsLoggedAndPlaysNothing) {
    // Must exist before the two misuses to catch their warnings: one for playing without a clip,
    // one for playing while disabled.
    CapturingLogSink log;
    AudioSource& empty = engine.createObject("empty").addComponent<AudioSource>();
    empty.play();
    AudioSource& disabled = makeSource(test::clipname::shortTone);
    disabled.setEnabled(false);
    disabled.play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST(AudioSourceWithoutDevice, EveryCallIsQuiet) {
    Engine engine{std::make_unique<ManualClock>()};
    auto clip = test::makeClip(test::clipname::shortTone, 44100);
    auto& orphan = engine.createObject("no system").addComponent<AudioSource>();
    orphan.setClip(clip);
    orphan.play();
    EXPECT_FALSE(orphan.isPlaying());

    AudioSystem audio(engine, {.device = {AudioOutput::None, {}}});
    auto& source = engine.createObject("no device").addComponent<AudioSource>();
    source.setClip(clip);
    source.play();
    source.playOneShot(clip);
    engine.step(1.0 / 60);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

}  // namespace
}  // namespace tw
