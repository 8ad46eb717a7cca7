#pragma once
// A port's delivery area: accepts containers bound for its port as they are set down in it,
// marks them delivered and tells the port; a container for another port is turned away.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tw {
class MeshRenderer;
}

namespace tide {

class CargoAreaTrigger;
class Container;
class Port;

class CargoDelivery : public tw::Component {
public:
    tw::Ref<CargoAreaTrigger> cl_deliveryTrigger;
    tw::Ref<Port> myport;
    /// The area's coloured floor.
    tw::Ref<tw::MeshRenderer> ren_portColorRenderer;
    tw::Event<Container*> onContainerDelivery;

    void start() override;
    void onDestroy() override;
    void f_HandlePlaceVoxel(Container* container);
};

}  // namespace tide
