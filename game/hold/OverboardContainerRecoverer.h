#pragma once
// Brings containers lost overboard back aboard after a rewarded video. When the ship leaves
// port it remembers where every container aboard stands on the ship. When one leaves the
// ship's cargo area at sea, the recovery offer shows for a while (`menuSeconds`, counted again
// at each loss). Accepted and paid by a video, every remembered container, those that stayed
// aboard too, is lifted (glowing, through nothing), carried with the moving ship at its old
// place for `restoreSeconds` and let go there with the ship's velocity. The memory is used up
// by that (or dropped on docking): one recovery per voyage.
//
// A settled hold lets go of what it carried as soon as the containers are lifted and takes
// them in again once they stand still after being let go.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/hold/OverboardRecovery.h"
#include "game/util/WorldTransform.h"

namespace tw {
class Rigidbody;
}

namespace tide {

class CargoAreaTrigger;
class Container;
class Ship;

class OverboardContainerRecoverer : public tw::Component {
public:
    /// A container and its place in the ship's frame.
    using ContainerPlace = std::pair<tw::Ref<Container>, WorldTransform>;

    /// The offer, with its accept and close buttons.
    tw::Ref<tw::GameObject> recoverMenu;
    tw::Ref<tw::Rigidbody> shipRigidbody;
    tw::Ref<Ship> ship;
    /// The frame the places are kept in (the hull).
    tw::Ref<tw::GameObject> shipTransform;
    tw::Ref<CargoAreaTrigger> containerTrigger;
    OverboardRecovery timing;

    bool HasSnapShot() const { return hasSnapshot_; }
    const std::vector<ContainerPlace>& snapshot() const { return loadedContainersSnapShot_; }
    bool isMenuOpen() const;
    bool isRestoring() const { return restoring_; }

    /// On leaving port: the places of the ship's loaded containers, in their order.
    void MakeSnapshot();
    /// On docking: nothing to bring back any more; an open offer closes.
    void RemoveSnapShot();
    void OnContainerLeave(Container* container);
    void OpenMenu();
    void CloseMenu();
    /// The offer's accept button: a rewarded video, whose reward brings the containers back.
    void WatchAdAndApplySnapshotOnButtonClick();
    /// The video's reward: the restoration starts and the offer closes.
    void ApplySnapshot();

    void PickupContainers(const std::vector<ContainerPlace>& containerSnapshot);
    void ApplySnapshotToContainers(const std::vector<ContainerPlace>& containerSnapshot);
    void ReleaseContainers(const std::vector<ContainerPlace>& containerSnapshot);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    tw::Sequence CloseMenuAutomaticallyAfterSeconds(float seconds);
    tw::Sequence restore(float seconds);

    std::vector<ContainerPlace> loadedContainersSnapShot_;
    bool hasSnapshot_ = false;
    std::vector<ContainerPlace> restoringList_;  // what a running restoration carries
    tw::SequenceHandle pendingClose_;
    bool closePending_ = false;
    bool restoring_ = false;
};

}  // namespace tide
