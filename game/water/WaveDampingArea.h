#pragma once
// A harbour's calm water: placed in the scene, it enters its disc into the ocean's damping areas
// when it is created and takes it out again when it is destroyed. Its record is made once, from
// where the area stands when first asked, so moving the area later does not move the calm.
#include "engine/core/Component.h"
#include "game/water/WaveDampingAreaData.h"

namespace tide {

class WaveDampingArea : public tw::Component {
public:
    float DampingStartDistance = 15.0f;  // m: outer radius, waves at full height from here out
    float DampingEndDistance = 5.0f;     // m: inner radius, full damping from here in
    float DampingAmount = 0.25f;         // fraction of the wave height removed at full damping

    /// The area's record, built on the first call and cached.
    const WaveDampingAreaData& waveDampingAreaData();

    void awake() override;
    void onDestroy() override;

private:
    WaveDampingAreaData record_;  // GUID 0 while not built
};

}  // namespace tide
