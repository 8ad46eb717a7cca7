#pragma once
// Keeps its object under the view of whichever camera is about to render, snapped to a coarse
// grid at a fixed height (the ocean surface follows the camera this way while the waves stay
// fixed in the world).
#include "engine/core/Component.h"

namespace tw {
class Camera;
}

namespace tide::WaterSystem {

class MainCameraAlign : public tw::Component {
public:
    float forwards = 10.0f;        // m ahead of the camera
    float quantizeValue = 6.25f;   // m grid step in x and z
    float yOffset = -1.0f;         // m

    void onEnable() override;
    void onDisable() override;
    /// Places the object for `camera`; called for every camera just before it renders.
    void alignTo(tw::Camera& camera);
};

}  // namespace tide::WaterSystem
