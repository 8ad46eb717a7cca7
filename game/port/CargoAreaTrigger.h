#pragma once
// A trigger volume that reports containers entering and leaving it: a port's pickup and
// delivery areas and a ship's cargo area. Colliders without a container on their own object
// are ignored. A container built of several boxes enters when its first box comes in and
// leaves when its last box goes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <utility>
#include <vector>

namespace tide {

class Container;

class CargoAreaTrigger : public tw::Component {
public:
    using d_OnContainerEnter = tw::Handler<Container*>;
    using d_OnContainerLeave = tw::Handler<Container*>;
    tw::Event<Container*> OnContainerEnter;
    tw::Event<Container*> OnContainerLeave;

    void onTriggerEnter(tw::Collider& other) override;
    void onTriggerExit(tw::Collider& other) override;

private:
    std::vector<std::pair<tw::Ref<Container>, int>> inside_;  // boxes of each container inside
};

/// Makes `object` (which carries a trigger collider) a cargo area on the cargo-area layer.
CargoAreaTrigger& makeCargoArea(tw::GameObject& object);

}  // namespace tide
