#pragma once
// The clips the game can play, looked up by name. The built-in library synthesises every
// built-in clip (BuiltInClips.h) once, at start-up; the game may add its own beside them.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tw {

class ClipLibrary {
public:
    ClipLibrary() = default;
    /// Every built-in clip at `sampleRate` (Hz).
    static ClipLibrary builtIn(int sampleRate = 44100);

    /// Adds a clip; one with the same name is replaced.
    void add(std::shared_ptr<const AudioClip> clip);
    /// The clip of that name (names are case-sensitive), or none.
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }

    /// Seconds the built-in synthesis took (0 for a library built by hand).
    double synthesisSeconds() const { return synthesisSeconds_; }

private:
    std::vector<std::shared_ptr<const AudioClip>> clips_;
    double synthesisSeconds_ = 0.0;
};

}  // namespace tw
