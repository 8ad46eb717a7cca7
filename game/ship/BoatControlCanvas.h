#pragma once
// The sailing interface: points its speed display at the active ship.
#include "engine/core/Component.h"

namespace tide {

class DrawSpeed;
class Ship;

class BoatControlCanvas : public tw::Component {
public:
    tw::Ref<DrawSpeed> speedDrawer;

    void SetActiveShip(Ship* activeShip);
};

}  // namespace tide
