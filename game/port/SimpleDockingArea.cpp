/*
 * Runs a cancellable countdown that docks a boat. A boat's collider entering starts the dock
 * sequence, which fills the bar frame by frame and ends by raising OnDock; one leaving cancels it
 * through ExitDockingArea. dockingRunning and dockingCoroutine tie these steps together, and once
 * hasDocked is set, entering and leaving change nothing.
 */
#include "game/port/SimpleDockingArea.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/ship/BoatController.h"

namespace tide {
namespace {

// Parents are searched first, which covers a collider on a child object; the rigidbody's own
// object is the fallback.
BoatController* boatOf(tw::Collider& collider) {
    if (auto* c = collider.gameObject().getComponentInParent<BoatController>()) return c;
    if (tw::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject().getComponent<BoatController>();
    return nullptr;
}

}  // namespace

void SimpleDockingArea::onTriggerEnter(tw::Collider& other) {
    if (hasDocked) return;
    BoatController* boat = boatOf(other);
    if (!boat) return;  // only ships dock
    showProgressBar(true);
    // A boat may enter with several colliders; the flag keeps a second sequence from starting.
    if (!dockingRunning) {
        dockingRunning = true;
        dockingCoroutine = startSequence(dock(boat));
    }
}

void SimpleDockingArea::onTriggerExit(tw::Collider& other) {
    if (!boatOf(other)) return;
    ExitDockingArea(true);
}

void SimpleDockingArea::ExitDockingArea(bool enableMesh) {
    if (hasDocked) return;
    if (enableMesh && dockingAreaMesh) dockingAreaMesh->setActive(true);
    if (dockingRunning) stopSequence(dockingCoroutine);
    dockingRunning = false;
    dockingCoroutine = {};
    showProgressBar(false);
}

tw::Sequence SimpleDockingArea::dock(tw::Ref<BoatController> boat) {
    float t = 0.0f;
    // With 3 s and frames of 0.5 s the loop runs six times, setting the bar from 0 up to 2.5 / 3 =
    // 0.83. A duration of zero skips it, so nothing is divided by zero.
    while (t < dockingDuration) {
        if (dockingProgressBar) dockingProgressBar->setValue(t / dockingDuration);
        t += static_cast<float>(engine().time().deltaTime);
        co_await tw::nextFrame();
    }
    showProgressBar(false);
    if (dockingAreaMesh) dockingAreaMesh->setActive(false);
    OnDock.raise(boat.get());
}

void SimpleDockingArea::showProgressBar(bool visible) {
    if (!dockingProgressBar) return;
    dockingProgressBar->gameObject().setActive(visible);
    // Emptied on hiding, so the next wait starts from zero.
    if (!visible) dockingProgressBar->setValue(0.0f);
}

}  // namespace tide
