/*
 * Decides, by view and by distance to a reference object, when an object takes its cheaper form
 * and when it gets the full one back. Starting registers it with the manager, which hands it the
 * reference target. After that, checks come from the manager's round or from the object coming
 * into view, and both go through TryOptimize.
 */
#include "game/quality/Optimizable.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/quality/OptimizeManager.h"

namespace tide {

void Optimizable::start() {
    started_ = true;
    if (auto* manager = OptimizeManager::instance()) manager->RegisterOptimizable(this);
    if (!gameObject().getComponent<tw::MeshRenderer>() && !ignoreVisible) {
        tw::Log::warning("Auto adding an empty mesh renderer to this script to use the onBecameVisible optimizations (" +
                         gameObject().name() + ")");
        gameObject().addComponent<tw::MeshRenderer>();
    }
}

void Optimizable::onDestroy() {
    if (auto* manager = OptimizeManager::existing()) manager->UnRegisterOptimizable(this);
}

void Optimizable::onBecameVisible() {
    visible = true;
    // Shown in the frame it was switched on, before it has registered (and so before it knows
    // what to measure from): the manager's round checks it soon enough.
    if (started_) TryOptimize();
}

void Optimizable::onBecameInvisible() { visible = ignoreVisible; }

void Optimizable::Optimize() {
    doOptimize.raise();
    optimized = true;
}

void Optimizable::DeOptimize() {
    doDeOptimize.raise();
    optimized = false;
}

void Optimizable::SetPreventOptimize(bool state) {
    preventOptimize = state;
    if (state) {
        DeOptimize();
    } else {
        Optimize();
    }
}

void Optimizable::TryOptimize() {
    if (!referenceTarget) {
        tw::Log::warning("Target to compare position to is null! (" + gameObject().name() + ")");
        return;
    }
    if (preventOptimize) return;
    const float d = glm::distance(transform().position(), referenceTarget->transform().position());
    const float limit = static_cast<float>(optimizeFromMeters);
    // With optimizeFromMeters at 500, an object in view turns cheap at 501 m and full again at 499
    // m; at exactly 500 m it keeps the form it has.
    if (!visible || (d > limit && !optimized)) {
        Optimize();
        // Out of view the cheap form stays even at close range, so the distance test below must
        // not undo it.
        if (!visible) return;
    }
    if (d < limit && optimized) DeOptimize();
}

}  // namespace tide
