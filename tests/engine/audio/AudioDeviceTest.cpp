#include "engine/audio/AudioDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/ClipAnalysis.h"
#include "FreshProcess.h"
#include "WaitFor.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "TestClips.h"
#include "engine/core/Log.h"
#include "support/TempPath.h"

namespace tw {
namespace {

// The 16-bit samples of a wave file (channels interleaved); empty when it is not one.
std::vector<int16_t> readWave16(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, &bytes[at], 4); return v; };
    auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, &bytes[at], 2); return v; };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(&bytes[8], "WAVE", 4)) return {};
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        if (!std::memcmp(&bytes[at], "fmt ", 4) && at + 8 + 16 <= bytes.size()) bits = u16(at + 8 + 14);
        if (!std::memcmp(&bytes[at], "data", 4)) {
            if (bits != 16) return {};
            // A writer that stopped early leaves the size open: take what is there.
            const size_t available = bytes.size() - (at + 8);
            const size_t n = std::min<size_t>(size, available) / 2;
            std::vector<int16_t> samples(n);
            std::memcpy(samples.data(), &bytes[at + 8], n * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

TEST(AudioDevice, SilentDeviceOpensAndPlays) {
    AudioDevice device({AudioOutput::Silent, {}});
    ASSERT_TRUE(device.isOpen());
    EXPECT_FALSE(device.name().empty());
    auto clip = test::makeClip(test::clipname::click, 44100);
    const AudioDevice::Voice voice = device.createVoice();
    ASSERT_NE(voice, 0u);
    device.setClip(voice, *clip);
    device.play(voice);
    EXPECT_TRUE(device.isPlaying(voice));
}

// The manual device is the tests' clock: a voice is exactly as far in as the device was advanced.
TEST(AudioDevice, ManualDevicePlaysExactlyAsFarAsItIsAdvanced) {
    AudioDevice device({AudioOutput::Manual, {}});
    ASSERT_TRUE(device.isOpen());
    auto clip = test::makeClip(test::clipname::longTone, 44100);
    const AudioDevice::Voice voice = device.createVoice();
    device.setClip(voice, *clip);
    device.play(voice);
    for (int i = 0; i < 30; ++i) device.advance(1.0 / 60);  // whole samples, the rest carried over
    EXPECT_NEAR(device.position(voice), 0.5, 1.0 / 44100);
    device.setPaused(true);
    device.advance(1.0);
    EXPECT_NEAR(device.position(voice), 0.5, 1.0 / 44100);
    device.setPaused(false);
    device.advance(clip->length() - 0.5 - 0.01);
    EXPECT_TRUE(device.isPlaying(voice));
    device.advance(0.02);
    EXPECT_FALSE(device.isPlaying(voice));
}

TEST(AudioDevice, NoOutputMakesEveryCallDoNothing) {
    CapturingLogSink log;
    AudioDevice device({AudioOutput::None, {}});
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.createVoice(), 0u);
    auto clip = test::makeClip(test::clipname::shortTone, 44100);
    device.preload(*clip);
    device.setClip(0, *clip);
    device.play(0);
    EXPECT_FALSE(device.isPlaying(0));
    device.setPaused(true);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);  // no output was asked for: nothing to warn about
}

// Without any device the game carries on in silence, warned about once.
TEST(AudioDevice, FailingToOpenWarnsOnceAndLeavesEverythingSilent) {
    const int result = test::runInFreshProcess([] {
        setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
        CapturingLogSink log;
        Engine engine(std::make_unique<ManualClock>());
        AudioSystemOptions options;  // asks for the speakers
        options.makeClips = test::testClips;
        AudioSystem audio(engine, options);
        if (audio.device().isOpen()) return 10;
        auto& source = engine.createObject("speaker").addComponent<AudioSource>();
        source.setClip(audio.clip(test::clipname::longTone));
        source.play();
        source.playOneShot(audio.clip(test::clipname::shortTone));
        engine.step(1.0 / 60);
        if (source.isPlaying()) return 11;
        if (!audio.mixer().setFloat("fxvolume", -10.0f)) return 12;
        engine.step(1.0 / 60);
        source.stop();
        if (log.count(LogLevel::Warning) != 1) return 13;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

// A sound card that is not there is one plain warning, not a page of the sound libraries' own
// errors on the terminal. The ALSA output is pointed at a device no machine has.
TEST(AudioDevice, AMissingSoundCardLeavesTheLibrariesQuiet) {
    const std::filesystem::path config = twtest::uniqueTempPath("no-card", ".conf");
    std::ofstream(config) << "[alsa]\ndevice = tidewright-no-such-card\n";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "alsa", 1);
            setenv("ALSOFT_CONF", config.c_str(), 1);
            unsetenv("ALSOFT_LOGLEVEL");
            CapturingLogSink log;
            AudioDevice device({AudioOutput::Speakers, {}});
            std::_Exit(!device.isOpen() && log.contains(LogLevel::Warning,
                                                        "No sound device found: the game runs without sound")
                           ? 0
                           : 1);
        },
        testing::ExitedWithCode(0), testing::AllOf(testing::Not(testing::HasSubstr("ALSA lib")),
                                                   testing::Not(testing::HasSubstr("AL lib"))));
    std::filesystem::remove(config);
}

// The fresh process runs this test again from its start; it takes the file name its parent chose
// from the environment it inherits.
std::filesystem::path recordingFile() {
    constexpr const char* kVariable = "TIDEWRIGHT_TEST_RECORDING";
    if (const char* inherited = std::getenv(kVariable)) return inherited;
    const std::filesystem::path file = twtest::uniqueTempPath("recording", ".wav");
    setenv(kVariable, file.c_str(), 1);
    return file;
}

TEST(AudioDevice, WaveWriterRecordsWhatWasPlayed) {
    const std::filesystem::path file = recordingFile();
    constexpr int kUnavailable = 77;
    const int result = test::runInFreshProcess([&] {
        AudioDevice device({AudioOutput::WaveFile, file.string()});
        if (!device.isOpen()) return kUnavailable;
        auto clip = test::makeClip(test::clipname::lowClick, 44100);
        const AudioDevice::Voice voice = device.createVoice();
        device.setClip(voice, *clip);
        device.play(voice);
        return test::waitFor([&] { return !device.isPlaying(voice); }) ? 0 : 1;
    });  // the device closed as the body returned, which finishes the file
    if (result == kUnavailable) GTEST_SKIP() << "OpenAL's wave writer backend could not be opened here";
    ASSERT_EQ(result, 0);
    const std::vector<int16_t> recorded = readWave16(file);
    std::filesystem::remove(file);
    ASSERT_FALSE(recorded.empty());
    EXPECT_GT(test::peak(recorded), 0.2);
}

}  // namespace
}  // namespace tw
