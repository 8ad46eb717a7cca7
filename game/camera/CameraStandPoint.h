#pragma once
// A view the game camera can be asked for: where the camera stands and what it looks at.
#include "engine/core/Component.h"

namespace tide {

class CameraStandPoint : public tw::Component {
public:
    tw::Ref<tw::GameObject> targetCameraPosition;
    tw::Ref<tw::GameObject> focusPoint;
};

}  // namespace tide
