/*
 * Runs on events from the ship and the cargo trigger: undocking fills the snapshot, a loss at sea
 * opens the offer, and the reward starts a sequence that takes the snapshot over and places the
 * containers frame by frame. The offer's timer and the restoration are separate sequences, each
 * with a flag telling whether there is something to wind up. Disabling relies on those flags to
 * close the one and let go of the other's containers.
 */
#include "game/hold/OverboardContainerRecoverer.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/core/AdManager.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/Container.h"
#include "game/ship/Ship.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

// Request, cancellation and removal all build their handler here, so they name the same object and
// method.
tw::Handler<> rewardOf(OverboardContainerRecoverer* recoverer) {
    return tw::Handler<>::bind(recoverer, &OverboardContainerRecoverer::ApplySnapshot);
}

}  // namespace

void OverboardContainerRecoverer::awake() { timing = AssetRecords::get().record<OverboardRecovery>(); }

void OverboardContainerRecoverer::onEnable() {
    if (containerTrigger) containerTrigger->OnContainerLeave.add(this, &OverboardContainerRecoverer::OnContainerLeave);
    if (ship) {
        ship->OnUndock.add(this, &OverboardContainerRecoverer::MakeSnapshot);
        ship->OnDock.add(this, &OverboardContainerRecoverer::RemoveSnapShot);
    }
}

void OverboardContainerRecoverer::onDisable() {
    if (containerTrigger) containerTrigger->OnContainerLeave.remove(this, &OverboardContainerRecoverer::OnContainerLeave);
    if (ship) {
        ship->OnUndock.remove(this, &OverboardContainerRecoverer::MakeSnapshot);
        ship->OnDock.remove(this, &OverboardContainerRecoverer::RemoveSnapShot);
    }
    // Its sequences stop with it: an offer it opened closes, and containers it was carrying
    // are let go where they are rather than left hanging through everything.
    if (closePending_) CloseMenu();
    // The sequence's own list is out of reach from here, so the copy in restoringList_ tells which
    // containers to release.
    if (restoring_) {
        ReleaseContainers(restoringList_);
        restoring_ = false;
    }
}

void OverboardContainerRecoverer::onDestroy() {
    // A reward still waiting for its video must not reach a ship that is gone.
    if (AdManager* ads = engine().findObjectOfType<AdManager>()) ads->CancelRewardAd(rewardOf(this));
}

void OverboardContainerRecoverer::MakeSnapshot() {
    loadedContainersSnapShot_.clear();
    // Set before the early return and even with nothing aboard: an empty snapshot still counts as
    // one.
    hasSnapshot_ = true;
    if (!ship || !shipTransform) return;
    const tw::Transform& frame = shipTransform->transform();
    // Rotations are stored relative to the ship. With turns about one axis, a ship at 90 degrees
    // and a container at 100 store 10; with the ship later at 30, the container is put back at 40.
    const glm::quat toShip = glm::inverse(frame.rotation());
    for (const tw::Ref<Container>& ref : ship->loadedContainers) {
        Container* c = ref.get();
        if (!c) continue;
        loadedContainersSnapShot_.push_back(
            {ref, WorldTransform(frame.inverseTransformPoint(c->transform().position()), toShip * c->transform().rotation())});
    }
}

// A restoration under way carries on through this, since it holds its own list of places.
void OverboardContainerRecoverer::RemoveSnapShot() {
    loadedContainersSnapShot_.clear();
    hasSnapshot_ = false;
    if (closePending_) CloseMenu();
}

void OverboardContainerRecoverer::OnContainerLeave(Container* /*container*/) {
    // A restoration clears the snapshot flag before it lifts anything, so containers leaving the
    // area because of it open no new offer.
    if (ship && !ship->IsDocked() && HasSnapShot()) OpenMenu();
}

bool OverboardContainerRecoverer::isMenuOpen() const { return recoverMenu && recoverMenu->activeSelf(); }

void OverboardContainerRecoverer::OpenMenu() {
    if (recoverMenu) recoverMenu->setActive(true);
    // A further loss replaces the running timer: with 10 seconds, a second loss at 6 keeps the
    // offer up until 16.
    if (closePending_) stopSequence(pendingClose_);
    closePending_ = true;
    pendingClose_ = startSequence(CloseMenuAutomaticallyAfterSeconds(timing.menuSeconds));
}

tw::Sequence OverboardContainerRecoverer::CloseMenuAutomaticallyAfterSeconds(float seconds) {
    co_await tw::waitSeconds(seconds);
    // Cleared first so that CloseMenu does not try to stop the very sequence it is being called
    // from.
    closePending_ = false;
    CloseMenu();
}

void OverboardContainerRecoverer::CloseMenu() {
    if (recoverMenu) recoverMenu->setActive(false);
    if (closePending_) {
        closePending_ = false;
        stopSequence(pendingClose_);
    }
}

void OverboardContainerRecoverer::WatchAdAndApplySnapshotOnButtonClick() {
    // Pressed again before a video pays, the request stands once.
    if (AdManager* ads = AdManager::instance()) ads->RequestRewardAd(rewardOf(this));
}

void OverboardContainerRecoverer::ApplySnapshot() {
    // One reward is enough: the handler comes off here so that a later reward event does not call
    // it again.
    if (AdManager* ads = AdManager::instance()) ads->onShouldReward.remove(rewardOf(this));
    startSequence(restore(timing.restoreSeconds));
    CloseMenu();
}

tw::Sequence OverboardContainerRecoverer::restore(float seconds) {
    // The snapshot is used up at once: the same one cannot be applied twice.
    std::vector<ContainerPlace> places = std::move(loadedContainersSnapShot_);
    // Read before the reset below, as it decides whether there is anything to restore.
    const bool had = hasSnapshot_;
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    loadedContainersSnapShot_.clear();
    hasSnapshot_ = false;
    if (!had) co_return;
    if (restoring_) ReleaseContainers(restoringList_);  // a restoration already running ends here
    // Kept outside the coroutine so that onDisable can release the containers if the sequence
    // never reaches its end.
    restoringList_ = places;
    restoring_ = true;
    PickupContainers(places);
    float elapsed = 0.0f;
    // The places are applied anew each frame because the ship moves on meanwhile. With zero
    // seconds the loop is skipped, and the containers are lifted and released where they are.
    while (elapsed < seconds) {
        ApplySnapshotToContainers(places);
        elapsed += static_cast<float>(engine().time().deltaTime);
        co_await tw::nextFrame();
    }
    restoring_ = false;
    ReleaseContainers(places);
}

void OverboardContainerRecoverer::PickupContainers(const std::vector<ContainerPlace>& containerSnapshot) {
    for (const ContainerPlace& place : containerSnapshot)
        if (Container* c = place.first.get()) {
            c->Glow(true);
            c->f_Pickup();
        }
}

void OverboardContainerRecoverer::ApplySnapshotToContainers(const std::vector<ContainerPlace>& containerSnapshot) {
    if (!shipTransform) return;
    const tw::Transform& frame = shipTransform->transform();
    for (const ContainerPlace& place : containerSnapshot)
        if (Container* c = place.first.get())
            c->transform().setPositionAndRotation(frame.transformPoint(place.second.position),
                                                  frame.rotation() * place.second.rotation);
}

void OverboardContainerRecoverer::ReleaseContainers(const std::vector<ContainerPlace>& containerSnapshot) {
    // Without the ship's velocity a container would start at rest while the deck moves on beneath
    // it. With no ship body set, zero is used.
    const glm::vec3 velocity = shipRigidbody ? shipRigidbody->velocity() : glm::vec3(0.0f);
    for (const ContainerPlace& place : containerSnapshot)
        if (Container* c = place.first.get()) {
            c->f_Release();
            if (c->body) c->body->setVelocity(velocity);
            c->Glow(false);
        }
}

}  // namespace tide
