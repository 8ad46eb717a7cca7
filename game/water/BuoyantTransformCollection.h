#pragma once
// Sets plain objects (no physics) onto the sea: every frame one job looks up the water height
// under every registered object, and when it is completed, at the start of the next frame, each
// object is lifted or lowered to it. Rotations are left alone. Objects register themselves
// through BuoyantTransform.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/jobs/JobArray.h"
#include "engine/jobs/JobHandle.h"
#include "game/core/Singleton.h"
#include "game/water/GetWaterHeightAtPositionsJob.h"
#include "game/water/WaveDampingAreaData.h"

namespace tw {
class Transform;
}

namespace tide {

/// One frame's lookup for the surface-following objects, with its own copy of the wave settings
/// and the damping areas.
struct BuoyantTransformJob {
    float timeSinceLevelLoad = 0.0f;  // s
    float speed = 1.0f;
    float noiseScale = 1.0f;
    float waveHeight = 10.0f;  // m
    std::vector<WaveDampingAreaData> waveDampingAreasData;
};

class BuoyantTransformCollection : public Singleton<BuoyantTransformCollection> {
public:
    std::vector<tw::Transform*> transformsList;
    std::vector<tw::Transform*> transformsArray;  // a copy of the list, remade on every change
    bool hasActiveJob = false;
    BuoyantTransformJob buoyantTransformJob;

    void Add(tw::Transform* transform);
    void Remove(tw::Transform* transform);

    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void TryStartJob();
    void CompleteJob();
    void releaseArrays();

    tw::JobHandle handle_;
    GetWaterHeightAtPositionsJob query_;
    tw::JobArray<glm::vec2> positions_;  // (x, z) of transformsArray, as the job started
    tw::JobArray<float> heights_;
};

}  // namespace tide
