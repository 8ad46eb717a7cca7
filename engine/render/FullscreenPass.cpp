/*
 * Owns full-screen passes in the order they were added and finds or removes them by name.
 */
#include "engine/render/FullscreenPass.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tw {

FullscreenPass* PassList::add(std::string name, std::shared_ptr<Material> material) {
    if (!material || material->shader()->kind() != ShaderKind::Fullscreen) {
        Log::error("PassList: pass '" + name + "' needs a material with a full-screen shader; not added");
        return nullptr;
    }
    passes_.push_back(std::make_unique<FullscreenPass>(std::move(name), std::move(material)));
    // Each pass has its own allocation, so this pointer survives growth of the list, until the
    // pass is removed.
    return passes_.back().get();
}

FullscreenPass* PassList::find(std::string_view name) const {
    for (auto& p : passes_)
        if (p->name() == name) return p.get();
    return nullptr;
}

void PassList::remove(std::string_view name) {
    // Names may repeat, since add does not check: this drops every match, while find returns the
    // first.
    std::erase_if(passes_, [&](const auto& p) { return p->name() == name; });
}

bool PassList::anyActive() const {
    return enabled_ && std::any_of(passes_.begin(), passes_.end(), [](const auto& p) { return p->isActive(); });
}

}  // namespace tw
