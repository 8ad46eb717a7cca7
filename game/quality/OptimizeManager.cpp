/*
 * Walks the registered objects in a ring, a few each frame, and has each one weigh its own form.
 * Registration hands over the current reference and SetReference passes a new one to those already
 * listed, so the two can come in either order.
 */
#include "game/quality/OptimizeManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/quality/Optimizable.h"

namespace tide {

OptimizeManager* OptimizeManager::existing() {
    tw::Engine* engine = tw::Engine::current();
    if (!engine) return nullptr;
    auto all = engine->findObjectsOfType<OptimizeManager>();
    return all.empty() ? nullptr : all.front();
}

void OptimizeManager::RegisterOptimizable(Optimizable* optimizable) {
    optimizables.emplace_back(optimizable);
    optimizable->SetReferenceTarget(objectToOptimizeFromDistance.get());
}

void OptimizeManager::UnRegisterOptimizable(Optimizable* optimizable) {
    std::erase_if(optimizables, [&](const tw::Ref<Optimizable>& o) { return o.get() == optimizable; });
}

void OptimizeManager::SetReference(tw::GameObject* target) {
    objectToOptimizeFromDistance = target;
    for (auto& o : optimizables)
        if (o) o->SetReferenceTarget(target);
}

int OptimizeManager::checksPerFrame() const {
    const int n = static_cast<int>(optimizables.size());
    // Integer division rounded up: 1 object gives 120 / 120 = 1 check, 121 give 240 / 120 = 2, and
    // none gives 0.
    return (n + framesPerRound - 1) / framesPerRound;
}

void OptimizeManager::update() {
    const int checks = checksPerFrame();
    for (int i = 0; i < checks; ++i) {
        // Asked before each check because TryOptimize raises events whose handlers could empty the
        // list, and the modulo below needs a size above zero.
        if (optimizables.empty()) return;
        currentIndex = (currentIndex + 1) % static_cast<int>(optimizables.size());
        if (Optimizable* o = optimizables[static_cast<size_t>(currentIndex)].get()) o->TryOptimize();
    }
}

}  // namespace tide
