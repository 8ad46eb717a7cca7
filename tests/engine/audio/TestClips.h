#pragma once
// Clips for testing the sound system, made with the synthesiser: two clicks, a short and a long
// tone, and three loops.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace tw::test {

namespace clipname {
inline constexpr std::string_view click = "click";          // 0.04 s
inline constexpr std::string_view lowClick = "lowclick";    // 0.05 s
inline constexpr std::string_view shortTone = "shorttone";  // 0.5 s
inline constexpr std::string_view longTone = "longtone";    // 2.5 s
inline constexpr std::string_view loopA = "loopa";          // loops
inline constexpr std::string_view loopB = "loopb";
inline constexpr std::string_view loopC = "loopc";
}  // namespace clipname

/// The test clip of that name at `rate` (Hz), or none.
inline std::shared_ptr<const AudioClip> makeClip(std::string_view name, int rate) {
    struct Recipe {
        std::string_view name;
        double seconds, hz;
        bool loop;
    };
    static constexpr Recipe kRecipes[] = {
        {clipname::click, 0.04, 1300.0, false},  {clipname::lowClick, 0.05, 650.0, false},
        {clipname::shortTone, 0.5, 990.0, false}, {clipname::longTone, 2.5, 220.0, false},
        {clipname::loopA, 0.5, 2400.0, true},    {clipname::loopB, 1.0, 100.0, true},
        {clipname::loopC, 1.0, 150.0, true},
    };
    for (const Recipe& r : kRecipes) {
        if (r.name != name) continue;
        synth::Canvas canvas(r.seconds, rate, r.loop);
        static constexpr synth::Partial tone[] = {{1.0, 1.0f, 10.0}};
        canvas.strike(0.0, r.hz, tone, 1.0f);
        if (!r.loop) canvas.fadeEdges(0.001, 0.01);
        canvas.normalise(0.8f);
        return AudioClip::fromFloat(std::string(name), canvas.take(), rate, r.loop);
    }
    return nullptr;
}

/// Every test clip, as the audio system's clip maker.
inline std::vector<std::shared_ptr<const AudioClip>> testClips(int rate) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (std::string_view name : {clipname::click, clipname::lowClick, clipname::shortTone, clipname::longTone,
                                  clipname::loopA, clipname::loopB, clipname::loopC})
        clips.push_back(makeClip(name, rate));
    return clips;
}

}  // namespace tw::test
