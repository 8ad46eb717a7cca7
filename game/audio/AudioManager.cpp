/*
 * Finds the source for a sound at each call by comparing clip names over the list gathered at
 * start, which therefore has to run first. Play and stop catch the exception for a missing source
 * and log it, so a missing sound does not interrupt their callers.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"

namespace tide {

void AudioManager::start() {
    sources = gameObject().getComponentsInChildren<tw::AudioSource>();
    // A mixer assigned beforehand is kept. Without a mixer or a game state the volumes are left as
    // they are.
    if (!masterMixer)
        if (auto* system = tw::AudioSystem::of(engine())) masterMixer = &system->mixer();
    GameState* state = GameState::instance();
    if (!state || !masterMixer) return;
    const SettingSaveValues& settings = state->GetSavedData().settings;
    masterMixer->setFloat("fxvolume", settings.fxVolume);
    masterMixer->setFloat("musicvolume", settings.musicVolume);
}

tw::AudioSource& AudioManager::GetAudioSource(audioId id) const {
    const std::string name = audioIdName(id);
    // Null sources and those without a clip are passed over.
    for (tw::AudioSource* source : sources)
        if (source && source->clip() && source->clip()->name() == name) return *source;
    throw AudioSourceNotFoundException("AudioSource with id was not found.");
}

void AudioManager::PlayOneShot(audioId id) {
    try {
        GetAudioSource(id).play();
    } catch (const AudioSourceNotFoundException& e) {
        tw::Log::error(e.Message);
    }
}

void AudioManager::Stop(audioId id) {
    try {
        GetAudioSource(id).stop();
    } catch (const AudioSourceNotFoundException& e) {
        tw::Log::error(e.Message);
    }
}

}  // namespace tide
