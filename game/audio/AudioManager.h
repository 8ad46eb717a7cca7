#pragma once
// Plays the game's sounds by identifier: one audio source per sound under the manager, found by
// its clip's name; applies the saved effects and music volumes to the mixer at start.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/audio/AudioId.h"
#include "game/core/Singleton.h"

namespace tw {
class AudioSource;
class AudioMixer;
}  // namespace tw

namespace tide {

class AudioManager : public Singleton<AudioManager> {
public:
    class AudioSourceNotFoundException : public std::exception {
    public:
        explicit AudioSourceNotFoundException(std::string message) : Message(std::move(message)) {}
        const char* what() const noexcept override { return Message.c_str(); }
        std::string Message;
    };

    std::vector<tw::AudioSource*> sources;
    /// The mixer whose "fxvolume" and "musicvolume" set the two volumes; the engine's when unset.
    tw::AudioMixer* masterMixer = nullptr;

    void start() override;
    /// Starts the identifier's source (again, if it is already sounding: one voice per sound).
    void PlayOneShot(audioId id);
    void Stop(audioId id);
    /// The first source whose clip is named after the identifier; throws when there is none.
    tw::AudioSource& GetAudioSource(audioId id) const;
};

}  // namespace tide
