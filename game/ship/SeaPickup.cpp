/*
 * A hull's touch hides the pickup and then grants its reward; a named timer later restores it and
 * calls the kind's reappeared hook.
 */
#include "game/ship/SeaPickup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace tide {
namespace {
constexpr const char* kReappear = "ReAppear";
}

void SeaPickup::onTriggerEnter(tw::Collider& other) {
    if (!other.gameObject().compareTag(shipTag)) return;
    hide();
    collect();
}

void SeaPickup::hide() {
    if (pickupCollider) pickupCollider->setEnabled(false);
    if (pickupRenderer) pickupRenderer->setEnabled(false);
    // Drops a timer still pending, so hiding again restarts the wait.
    cancelInvoke(kReappear);
    invoke(kReappear, [this] { ReAppear(); }, timeOutReappear);
}

void SeaPickup::ReAppear() {
    if (pickupCollider) pickupCollider->setEnabled(true);
    if (pickupRenderer) pickupRenderer->setEnabled(true);
    reappeared();
}

// The collider's enabled flag is the state itself; without a collider the pickup always counts as
// available.
bool SeaPickup::isAvailable() const { return !pickupCollider || pickupCollider->enabled(); }

}  // namespace tide
