#pragma once
// Runs the components that only matter when seen (a spin, a particle burst, a sound) only while
// its object is in view of a camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tide {

class ToggleComponentOnVisibility : public tw::Component {
public:
    std::vector<tw::Ref<tw::Component>> behaviours;
    bool sceneIsBeingUnloaded = false;

    void awake() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onDestroy() override;

private:
    void setAll(bool enabled);
};

}  // namespace tide
