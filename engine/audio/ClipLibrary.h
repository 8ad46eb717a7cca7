#pragma once
// The clips the game can play, looked up by name. The game gives the audio system a maker that
// synthesises its clips once, at start-up; more may be added beside them.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tw {

/// Makes a set of clips at a sample rate (Hz).
using ClipMaker = std::function<std::vector<std::shared_ptr<const AudioClip>>(int sampleRate)>;

class ClipLibrary {
public:
    ClipLibrary() = default;
    /// The clips `maker` makes at `sampleRate` (Hz), timed; empty without a maker.
    static ClipLibrary synthesised(const ClipMaker& maker, int sampleRate = 44100);

    /// Adds a clip; one with the same name is replaced.
    void add(std::shared_ptr<const AudioClip> clip);
    /// The clip of that name (names are case-sensitive), or none.
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }

    /// Seconds the synthesis took (0 for a library built by hand).
    double synthesisSeconds() const { return synthesisSeconds_; }

private:
    std::vector<std::shared_ptr<const AudioClip>> clips_;
    double synthesisSeconds_ = 0.0;
};

}  // namespace tw
