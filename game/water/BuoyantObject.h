#pragma once
// Floats a rigid body on the sea. At creation the body's colliders are cut into a grid of sample
// points (every `voxelResolution` metres, in the body's own frame). Every frame a job looks up
// the water height under each sample; every physics step each sample that is under water pushes
// the body up at its own position with its share of the Archimedes force (scaled by √ of how
// deep it sits) plus a damping of the water's drag on it, with the forward part of the push
// dropped and the sideways part halved so waves pitch and roll a hull without steering it. How
// deep the body sits also raises its linear and angular drag.
//
// The heights a physics step uses were looked up at the body's pose and the clock of the
// previous frame; steps never wait for a job. The lookups of all floating bodies run together
// as one job per frame (WaterHeightQueries). Colliders are sampled in their own object's frame
// as if it stood at the body's origin, so a floating body keeps its colliders on its own object
// (several shapes through their centre offsets). The body must be created at the world origin
// without rotation (it is reported otherwise, and still set up).
//
// Every wet sample damps the body by DAMPFER × its mass per m/s, so the damping grows with the
// number of samples: a body is best cut into a few hundred (a coarser `voxelResolution` for a
// big hull); beyond about 700 wet samples a 0.02 s step overshoots and the body is flung off.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/jobs/JobArray.h"
#include "engine/physics/ColliderBounds.h"
#include "game/water/GetWaterHeightAtPositionsJob.h"
#include "game/water/WaveDampingAreaData.h"

namespace tw {
class Collider;
class Rigidbody;
}  // namespace tw

namespace tide {
class WaterHeightQueries;
}

namespace tide::WaterSystem {

class BuoyantObject : public tw::Component {
public:
    /// The total sea force of one physics step (N, world axes).
    using UpdateNewSeaForce = tw::Event<glm::vec3>;
    /// What one sample felt in the last physics step, for debug drawing.
    struct DebugDrawing {
        glm::vec3 force{0.0f};     // N, world
        glm::vec3 position{0.0f};  // world
        float waterHeight = 0.0f;  // m
    };

    UpdateNewSeaForce onUpdateSeaForce;

    static constexpr float DAMPFER = 0.07f;  // 1/s per wet sample: velocity damping per kg of the body
    float WATER_DENSITY = 1000.0f;           // kg/m³
    float baseAngularDrag = 0.0f;            // the body's drags as found at set-up
    float baseDrag = 0.0f;
    glm::vec3 centerOfMass{0.0f};  // offset from the centre of the sample bounds, body axes
    float waterLevelOffset = 0.0f;  // m added to every water height this body sees
    /// The shape's colliders; empty: every solid collider on the object and its children.
    std::vector<tw::Ref<tw::Collider>> colliders;
    std::vector<DebugDrawing> debugInfo;
    /// Fill debugInfo in every physics step (for debug views; it makes a step about twice as dear).
    bool recordDebugInfo = false;
    std::vector<float> heights;  // m, the water heights last received, one per sample
    glm::vec3 localArchimedesForce{0.0f};  // N carried by one fully submerged sample
    tw::Ref<tw::Rigidbody> RB;  // once it is gone the body gets no more forces
    std::vector<glm::vec2> samplePoints;  // world (x, z) last sent to the height job
    float volume = 0.0f;                  // m³
    tw::ColliderBounds voxelBounds;        // body frame, size rounded up to whole steps
    float voxelResolution = 0.51f;        // m between samples
    std::vector<glm::vec3> voxels;        // sample positions in the body frame
    bool jobDisposed = true;
    float percentSubmerged = 0.0f;        // smoothed submerged fraction, 0..1
    glm::vec3 curSeaForce{0.0f};          // N, this step's total

    void awake() override;
    void onEnable() override;
    void update() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    /// Waits for the height job, then one frame later disables the component if the job in
    /// flight then is complete ("Was completed"), else leaves it enabled ("Was not completed").
    void DisableScript();
    /// Each component rounded up to a whole multiple of `rounding`.
    static glm::vec3 RoundVector(glm::vec3 vec, float rounding);
    /// Whether `p` lies inside `c` (within 0.01) with the collider's object posed at the origin
    /// without rotation.
    static bool PointIsInsideCollider(const tw::Collider& c, glm::vec3 p);

    /// Applies one sample's force at its body-frame `position`; adds its submerged fraction / n
    /// to `submergedAmount`.
    void BuoyancyForce(glm::vec3 position, float waterHeight, float& submergedAmount, DebugDrawing& _debug);
    /// Drag and angular drag from the step's submerged amount.
    void UpdateDrag(float submergedAmount);

    /// The height query in flight (or last run) and its job.
    const GetWaterHeightAtPositionsJob& getWaterHeightAtPositionsJob() const { return job_; }
    /// Waits for the height job (tests read the heights after the next update).
    void completeJob();

private:
    void sliceIntoVoxels();
    void updateSamplePoints();
    void scheduleJob();
    void releaseJobArrays();
    void stepWithoutDebugInfo(float& submergedAmount);
    tw::Sequence c_DisableScript();

    // Per-step pose and motion of the body, read once for all samples, and the step's sums.
    struct StepFrame;
    struct StepSums;
    StepFrame stepFrame() const;
    void applySums(const StepSums& sums);

    std::vector<float> voxelX_, voxelY_, voxelZ_;  // voxels by coordinate, for the step kernel
    GetWaterHeightAtPositionsJob job_;
    tw::JobArray<glm::vec2> worldPositions_;
    tw::JobArray<float> jobHeights_;
    tw::JobArray<WaveDampingAreaData> waveDampingAreasData_;
    tw::Ref<WaterHeightQueries> queries_;  // the batch the query was handed to
    bool setUp_ = false;
};

}  // namespace tide::WaterSystem
