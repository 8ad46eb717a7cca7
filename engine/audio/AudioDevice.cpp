#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace tw {
namespace {

constexpr float kMaxVoiceGain = 10.0f;  // +20 dB, the mixer's headroom
constexpr int kManualRate = 44100;        // Hz of the manual output
constexpr int kManualChunk = 4096;        // sample frames rendered at a time

// The backend OpenAL settled on in this process: chosen by the first device that opened.
std::optional<AudioOutput> g_backendChoice;
// The context whose calls al* currently reach; switched only when another device is used.
ALCcontext* g_currentContext = nullptr;

const char* outputName(AudioOutput output) {
    switch (output) {
        case AudioOutput::Speakers: return "speakers";
        case AudioOutput::Silent: return "silent";
        case AudioOutput::WaveFile: return "wave file";
        case AudioOutput::None: return "none";
        case AudioOutput::Manual: return "manual";
    }
    return "?";
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The sound libraries under OpenAL write their own errors to the terminal when there is no
// sound card (ten lines for one missing device). The game says it once, plainly, itself.
void quietBackendLogging() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // a level the user set still wins
    // ALSA prints through a handler of its own; OpenAL loads the same library, so the quiet
    // handler set here is the one it meets. The library stays loaded for the whole run.
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(ignoreAlsaError);
}

// OpenAL reads its backend list and its configuration once, on first use. Steer both before
// that; returns the configuration file to remove once the device is open (empty for none).
std::filesystem::path chooseBackend(const AudioDeviceOptions& options) {
    if (options.output == AudioOutput::Manual) {
        // Needs no backend, but OpenAL picks one anyway on first use: the silent one then.
        if (g_backendChoice) return {};
        AudioDeviceOptions silent = options;
        silent.output = AudioOutput::Silent;
        return chooseBackend(silent);
    }
    if (g_backendChoice) {
        if (*g_backendChoice != options.output && options.output != AudioOutput::Speakers)
            Log::warning(std::string("Sound output '") + outputName(options.output) +
                         "' asked for after this run chose '" + outputName(*g_backendChoice) + "'; keeping the first");
        return {};
    }
    g_backendChoice = options.output;
    quietBackendLogging();
    if (options.output == AudioOutput::Silent) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        return {};
    }
    if (options.output != AudioOutput::WaveFile) return {};
    if (options.waveFile.empty()) {
        Log::warning("Wave file output asked for without a file name");
        return {};
    }
    static int configCount = 0;
    std::error_code error;
    std::filesystem::path config = std::filesystem::temp_directory_path(error) /
                                   ("tidewright-wave-" + std::to_string(getpid()) + "-" +
                                    std::to_string(configCount++) + ".conf");
    std::ofstream out(config);
    // 16-bit stereo keeps the recording simple to read back.
    out << "[general]\nsample-type = int16\nchannels = stereo\n[wave]\nfile = " << options.waveFile << "\n";
    if (!out) {
        Log::warning("Could not write the wave writer's configuration to " + config.string());
        return {};
    }
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return config;
}

}  // namespace

struct AudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<uint64_t, ALuint> buffers;  // clip id → the device's copy of that clip
    std::vector<ALuint> voices;
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // manual output
    std::vector<float> scratch;                       // what manual output renders, thrown away
    double owedSeconds = 0.0;                         // less than one sample not yet rendered

    // The manual output: a loopback device that mixes only when asked.
    bool openManual() {
        auto open =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!open || !renderSamples || !(device = open(nullptr))) return false;
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, kManualRate, 0};
        context = alcCreateContext(device, attributes);
        scratch.resize(static_cast<size_t>(kManualChunk) * 2);
        return context != nullptr;
    }

    ALuint buffer(const AudioClip& clip) {
        if (auto it = buffers.find(clip.id()); it != buffers.end()) return it->second;
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        const auto pcm = clip.samples();
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size_bytes()), clip.sampleRate());
        if (ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log::warning("Could not upload audio clip '" + clip.name() + "': " + alGetString(error));
            if (b) alDeleteBuffers(1, &b);
            b = 0;
        }
        buffers.emplace(clip.id(), b);  // a failed clip is not retried on every play
        return b;
    }
};

AudioDevice::AudioDevice(const AudioDeviceOptions& options) : impl_(std::make_unique<Impl>()), output_(options.output) {
    if (output_ == AudioOutput::None) return;
    const std::filesystem::path config = chooseBackend(options);
    if (output_ == AudioOutput::Manual) {
        if (!impl_->openManual() && impl_->device) {
            alcCloseDevice(impl_->device);
            impl_->device = nullptr;
        }
    } else {
        impl_->device = alcOpenDevice(nullptr);
    }
    if (!config.empty()) {
        std::error_code ignored;
        std::filesystem::remove(config, ignored);  // read at open; not needed any more
    }
    if (impl_->device && !impl_->context) {
        impl_->context = alcCreateContext(impl_->device, nullptr);
        if (!impl_->context) {
            alcCloseDevice(impl_->device);
            impl_->device = nullptr;
        }
    }
    if (!impl_->device) {
        Log::warning(output_ == AudioOutput::Speakers
                         ? std::string("No sound device found: the game runs without sound")
                         : std::string("The ") + outputName(output_) +
                               " sound output could not be opened: the game runs without sound");
        return;
    }
    if (const ALCchar* n = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER)) name_ = n;
    if (alcIsExtensionPresent(impl_->device, "ALC_SOFT_pause_device")) {
        impl_->pauseDevice =
            reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(impl_->device, "alcDevicePauseSOFT"));
        impl_->resumeDevice =
            reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(impl_->device, "alcDeviceResumeSOFT"));
    }
    makeCurrent();
}

AudioDevice::~AudioDevice() {
    if (!isOpen()) return;
    makeCurrent();
    // Voices first: OpenAL will not delete a buffer that a source still holds.
    for (ALuint v : impl_->voices) {
        alSourceStop(v);
        alSourcei(v, AL_BUFFER, 0);
    }
    if (!impl_->voices.empty()) alDeleteSources(static_cast<ALsizei>(impl_->voices.size()), impl_->voices.data());
    for (auto& [id, b] : impl_->buffers)
        if (b) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    g_currentContext = nullptr;
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

bool AudioDevice::isOpen() const { return impl_->context != nullptr; }

bool AudioDevice::makeCurrent() const {
    if (!impl_->context) return false;
    if (g_currentContext != impl_->context) {
        alcMakeContextCurrent(impl_->context);
        g_currentContext = impl_->context;
    }
    return true;
}

void AudioDevice::preload(const AudioClip& clip) {
    if (makeCurrent()) impl_->buffer(clip);
}

AudioDevice::Voice AudioDevice::createVoice() {
    if (!makeCurrent()) return 0;
    alGetError();
    ALuint v = 0;
    alGenSources(1, &v);
    if (alGetError() != AL_NO_ERROR || v == 0) {
        Log::warning("The sound device has no voice left; a sound will not play");
        return 0;
    }
    // Heard as it is, wherever the listener is: no position, no distance attenuation.
    alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(v, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(v, AL_MAX_GAIN, kMaxVoiceGain);
    impl_->voices.push_back(v);
    return v;
}

void AudioDevice::destroyVoice(Voice voice) {
    if (!voice || !makeCurrent()) return;
    auto it = std::find(impl_->voices.begin(), impl_->voices.end(), voice);
    if (it == impl_->voices.end()) return;
    impl_->voices.erase(it);
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alDeleteSources(1, &voice);
}

void AudioDevice::setClip(Voice voice, const AudioClip& clip) {
    if (!voice || !makeCurrent()) return;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(impl_->buffer(clip)));
}

void AudioDevice::clearClip(Voice voice) {
    if (!voice || !makeCurrent()) return;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
}

void AudioDevice::play(Voice voice) {
    if (voice && makeCurrent()) alSourcePlay(voice);
}

void AudioDevice::stop(Voice voice) {
    if (voice && makeCurrent()) alSourceStop(voice);
}

bool AudioDevice::isPlaying(Voice voice) const {
    if (!voice || !makeCurrent()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioDevice::setGain(Voice voice, float gain) {
    if (voice && makeCurrent()) alSourcef(voice, AL_GAIN, std::clamp(gain, 0.0f, kMaxVoiceGain));
}

void AudioDevice::setPitch(Voice voice, float pitch) {
    if (voice && makeCurrent()) alSourcef(voice, AL_PITCH, pitch > 0.0f ? pitch : 0.0f);
}

float AudioDevice::gain(Voice voice) const {
    if (!voice || !makeCurrent()) return 0.0f;
    ALfloat value = 0.0f;
    alGetSourcef(voice, AL_GAIN, &value);
    return value;
}

float AudioDevice::pitch(Voice voice) const {
    if (!voice || !makeCurrent()) return 1.0f;
    ALfloat value = 1.0f;
    alGetSourcef(voice, AL_PITCH, &value);
    return value;
}

void AudioDevice::setLooping(Voice voice, bool loop) {
    if (voice && makeCurrent()) alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

double AudioDevice::position(Voice voice) const {
    if (!voice || !makeCurrent()) return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioDevice::setPosition(Voice voice, double seconds) {
    if (voice && makeCurrent()) alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
}

void AudioDevice::advance(double seconds) {
    if (output_ != AudioOutput::Manual || paused_ || !makeCurrent() || seconds <= 0.0) return;
    impl_->owedSeconds += seconds;
    auto frames = static_cast<long>(impl_->owedSeconds * kManualRate + 1e-6);  // whole samples due
    impl_->owedSeconds -= static_cast<double>(frames) / kManualRate;
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long>(frames, kManualChunk));
        impl_->renderSamples(impl_->device, impl_->scratch.data(), n);
        frames -= n;
    }
}

void AudioDevice::setPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (!isOpen()) return;
    if (output_ == AudioOutput::Manual) return;  // holds by not being advanced
    if (paused && impl_->pauseDevice) impl_->pauseDevice(impl_->device);
    if (!paused && impl_->resumeDevice) impl_->resumeDevice(impl_->device);
}

}  // namespace tw
