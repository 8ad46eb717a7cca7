#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace tw {
namespace {
// Every live audio system; a handful at most (one per engine), so a list is enough.
std::vector<AudioSystem*> g_systems;
}  // namespace

AudioSystem::AudioSystem(Engine& engine, const AudioSystemOptions& options)
    : engine_(engine), device_(options.device), clips_(ClipLibrary::synthesised(options.makeClips, options.sampleRate)) {
    assert(options.oneShotVoices >= 0);
    assert(!of(engine) && "one audio system per engine");
    g_systems.push_back(this);
    engine_.addSystem(this);
    appliedMixerRevision_ = mixer_.revision();

    // Upload every clip and make the one-shot voices now, so that nothing is made mid-game.
    for (const auto& clip : clips_.clips()) device_.preload(*clip);
    oneShots_.resize(static_cast<size_t>(options.oneShotVoices));
    for (OneShot& o : oneShots_) o.voice = device_.createVoice();
    sources_.reserve(64);

    char line[96];
    std::snprintf(line, sizeof line, "Synthesised %zu sound clips in %.1f ms", clips_.clips().size(),
                  clips_.synthesisSeconds() * 1000.0);
    Log::log(line);
}

AudioSystem::~AudioSystem() {
    engine_.removeSystem(this);
    g_systems.erase(std::remove(g_systems.begin(), g_systems.end(), this), g_systems.end());
    // The device takes the voices with it; the sources must not touch them afterwards.
    for (AudioSource* s : sources_) s->detach();
}

AudioSystem* AudioSystem::of(const Engine& engine) {
    for (AudioSystem* s : g_systems)
        if (&s->engine_ == &engine) return s;
    return nullptr;
}

void AudioSystem::beginFrame() { device_.setPaused(engine_.paused()); }

void AudioSystem::endFrame() {
    // A manual device keeps the engine's time: sound moves exactly as far as the frame did.
    device_.advance(engine_.time().unscaledDeltaTime);
    if (mixer_.revision() != appliedMixerRevision_) {
        appliedMixerRevision_ = mixer_.revision();
        for (AudioSource* s : sources_) s->applyLevels();
    }
    for (OneShot& o : oneShots_)
        if (o.owner && !device_.isPlaying(o.voice)) o.owner = nullptr;
}

void AudioSystem::enter(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::leave(AudioSource& source) {
    stopOneShots(source);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::playOneShot(AudioSource& owner, const AudioClip& clip, float volumeScale) {
    if (oneShots_.empty() || !device_.isOpen()) return;
    // A free voice, else one whose sound has ended, else the oldest gives way.
    OneShot* chosen = nullptr;
    for (OneShot& o : oneShots_) {
        if (!o.owner || !device_.isPlaying(o.voice)) {
            chosen = &o;
            break;
        }
        if (!chosen || o.startedAt < chosen->startedAt) chosen = &o;
    }
    chosen->owner = &owner;
    chosen->volumeScale = volumeScale;
    chosen->startedAt = ++oneShotCount_;
    device_.setClip(chosen->voice, clip);
    device_.setLooping(chosen->voice, false);
    device_.setGain(chosen->voice, owner.effectiveGain() * volumeScale);
    device_.setPitch(chosen->voice, owner.pitch());
    device_.play(chosen->voice);
}

void AudioSystem::stopOneShots(const AudioSource& owner) {
    for (OneShot& o : oneShots_)
        if (o.owner == &owner) {
            device_.stop(o.voice);
            o.owner = nullptr;
        }
}

bool AudioSystem::oneShotPlaying(const AudioSource& owner) const {
    for (const OneShot& o : oneShots_)
        if (o.owner == &owner && device_.isPlaying(o.voice)) return true;
    return false;
}

void AudioSystem::applyOneShotLevels(const AudioSource& owner) {
    for (OneShot& o : oneShots_)
        if (o.owner == &owner) {
            device_.setGain(o.voice, owner.effectiveGain() * o.volumeScale);
            device_.setPitch(o.voice, owner.pitch());
        }
}

}  // namespace tw
