#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/audio/BuiltInClips.h"

namespace tw {

ClipLibrary ClipLibrary::builtIn(int sampleRate) {
    const auto begin = std::chrono::steady_clock::now();
    ClipLibrary library;
    library.clips_ = synthesiseBuiltInClips(sampleRate);
    library.synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return library;
}

void ClipLibrary::add(std::shared_ptr<const AudioClip> clip) {
    assert(clip);
    auto same = std::find_if(clips_.begin(), clips_.end(), [&](auto& c) { return c->name() == clip->name(); });
    if (same != clips_.end())
        *same = std::move(clip);
    else
        clips_.push_back(std::move(clip));
}

std::shared_ptr<const AudioClip> ClipLibrary::find(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip->name() == name) return clip;
    return nullptr;
}

}  // namespace tw
