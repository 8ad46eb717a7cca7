/*
 * Keeps clips in a plain vector where add() holds each name unique, so find() can scan from the
 * front and return the first match.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace tw {

ClipLibrary ClipLibrary::synthesised(const ClipMaker& maker, int sampleRate) {
    const auto begin = std::chrono::steady_clock::now();
    ClipLibrary library;
    if (maker)
        for (auto& clip : maker(sampleRate))
            if (clip) library.add(std::move(clip));
    library.synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return library;
}

void ClipLibrary::add(std::shared_ptr<const AudioClip> clip) {
    assert(clip);
    auto same = std::find_if(clips_.begin(), clips_.end(), [&](auto& c) { return c->name() == clip->name(); });
    // Replacing in the same slot keeps the order of clips(), and anyone still holding the old
    // shared pointer keeps the old clip alive.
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
