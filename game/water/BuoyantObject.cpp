/*
 * Floats a rigid body by sampling it. awake cuts the colliders into a grid of points in the body's
 * frame and gives each an equal share of the lift. Each frame, update collects the water heights
 * of the job queued earlier and queues the next one; each physics step turns the latest heights
 * into one force and one torque. The job reads and writes arrays owned here, so they are freed
 * only after it has left the queue and its batch is complete.
 */
#include "game/water/BuoyantObject.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SingletonAsset.h"
#include "game/water/BuoyancyKernel.h"
#include "game/water/Ocean.h"
#include "game/water/WaterHeightQueries.h"

namespace tide::WaterSystem {

namespace {
constexpr float kDefaultGravity = 9.81f;  // m/s², when the scene has no physics
}

// The body's state, read once so that all samples of a step see the same pose and velocity.
struct BuoyantObject::StepFrame {
    glm::mat4 localToWorld{1.0f};
    glm::mat3 rotation{1.0f};  // body axes to world
    glm::mat3 toBody{1.0f};    // world axes to body
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 centerOfMass{0.0f};  // world
    glm::vec3 archimedes{0.0f};    // N, one sample's share
    float mass = 1.0f;
    float resolution = 0.5f;       // m
    float perSample = 0.0f;        // 1 / sample count
    float dampingPerMps = 0.0f;    // N per m/s
};

// sampleForce adds to submerged already divided by the sample count; the kernel path leaves it at
// 0 and returns its fraction separately.
struct BuoyantObject::StepSums {
    glm::vec3 force{0.0f};   // N, world
    glm::vec3 torque{0.0f};  // N·m about the centre of mass
    float submerged = 0.0f;
};

namespace {

/// One sample's force (BuoyancyForce), added to the step's sums.
template <class Frame, class Sums, class Debug>
inline void sampleForce(const Frame& f, glm::vec3 position, float waterHeight, Sums& sums, Debug& debug) {
    const float r = f.resolution;
    const glm::vec3 p = glm::vec3(f.localToWorld * glm::vec4(position, 1.0f));
    const float bottom = p.y - r;
    if (waterHeight <= bottom) {  // dry
        debug = Debug{glm::vec3(0.0f), p, waterHeight};
        return;
    }
    // Submerged fraction of a cell 2r tall whose bottom lies r below the sample.
    const float k = std::clamp((waterHeight - bottom) / (2.0f * r), 0.0f, 1.0f);
    // With r = 0.5, the sample at height 0 and water at 0.25, bottom is -0.5 and k is 0.75; with
    // four samples this adds 0.1875.
    sums.submerged += k * f.perSample;
    const glm::vec3 arm = p - f.centerOfMass;
    const glm::vec3 v = f.velocity + glm::cross(f.angularVelocity, arm);
    // Vertical motion is damped twice as hard as horizontal.
    const glm::vec3 damping = -glm::vec3(v.x, 2.0f * v.y, v.z) * f.dampingPerMps;
    // The root makes shallow samples lift more than in proportion: at k = 0.25 a sample already
    // gives half its share.
    const glm::vec3 force = damping + std::sqrt(k) * f.archimedes;
    // In body axes: the forward part dropped, the sideways part halved.
    const glm::vec3 local = f.toBody * force;
    const glm::vec3 applied = f.rotation * glm::vec3(0.5f * local.x, local.y, 0.0f);
    sums.force += applied;
    sums.torque += glm::cross(arm, applied);
    debug = Debug{applied, p, waterHeight};
}

}  // namespace

// Rounds towards positive infinity: in steps of 0.5, 1.2 gives 1.5 and -1.2 gives -1. `rounding`
// must not be zero.
glm::vec3 BuoyantObject::RoundVector(glm::vec3 vec, float rounding) {
    return {std::ceil(vec.x / rounding) * rounding, std::ceil(vec.y / rounding) * rounding,
            std::ceil(vec.z / rounding) * rounding};
}

// Asks with an identity pose, which matches the transform only while sliceIntoVoxels has reset it.
// A point less than 1 cm outside still counts as inside.
bool BuoyantObject::PointIsInsideCollider(const tw::Collider& c, glm::vec3 p) {
    const glm::vec3 closest = c.closestPoint(p, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    return glm::length(closest - p) < 0.01f;
}

// Slicing comes first, because the array sizes, the centre of mass and the lift all depend on its
// results. setUp_ is set last; until then onEnable and fixedUpdate do nothing.
void BuoyantObject::awake() {
    tw::Transform& t = transform();
    if (t.position() != glm::vec3(0.0f) || t.rotation() != glm::quat(1, 0, 0, 0))
        tw::Log::error("Buoyant objects should be 'initted' at world origin because of crappy programming!",
                       &gameObject());
    // Colliders assigned beforehand are kept as they are; only an empty list is filled from the
    // children, without triggers.
    if (colliders.empty())
        for (tw::Collider* c : gameObject().getComponentsInChildren<tw::Collider>())
            if (!c->isTrigger()) colliders.emplace_back(c);

    sliceIntoVoxels();
    const size_t n = voxels.size();
    // One array per axis, the form in which BuoyancyKernel::Step takes the positions.
    for (const glm::vec3& v : voxels) {
        voxelX_.push_back(v.x);
        voxelY_.push_back(v.y);
        voxelZ_.push_back(v.z);
    }
    samplePoints.assign(n, glm::vec2(0.0f));
    debugInfo.assign(n, DebugDrawing{});
    heights.assign(n, 0.0f);

    RB = getComponent<tw::Rigidbody>();
    if (!RB) {
        RB = &gameObject().addComponent<tw::Rigidbody>();
        tw::Log::error("Buoyancy:Object \"" + gameObject().name() + "\" had no Rigidbody. Rigidbody has been added.",
                       &gameObject());
    }
    // centerOfMass is an offset from the middle of the voxel box, not from the object's origin.
    RB->setCenterOfMass(centerOfMass + voxelBounds.center);
    // Taken before UpdateDrag changes the body, since every step computes its drag from these base
    // values.
    baseDrag = RB->drag();
    baseAngularDrag = RB->angularDrag();

    const tw::PhysicsSystem* physics = tw::PhysicsSystem::of(engine());
    const float gravity = physics ? std::abs(physics->gravity().y) : kDefaultGravity;
    // A body without samples floats on nothing: it gets no force at all.
    localArchimedesForce =
        n == 0 ? glm::vec3(0.0f) : glm::vec3(0.0f, WATER_DENSITY * gravity * volume, 0.0f) / static_cast<float>(n);
    setUp_ = true;
}

// Fills voxels, voxelBounds and volume. The transform is identity meanwhile, so the colliders'
// world bounds are also positions in the body's frame, and the volume is that of the unscaled
// body.
void BuoyantObject::sliceIntoVoxels() {
    tw::Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const glm::vec3 scale = t.localScale();
    t.setPosition(glm::vec3(0.0f));
    t.setRotation(glm::quat(1, 0, 0, 0));
    t.setLocalScale(glm::vec3(1.0f));

    // The box starts as the point at the origin, so the origin is always inside it.
    glm::vec3 lo(0.0f), hi(0.0f);
    for (const tw::Ref<tw::Collider>& c : colliders) {
        if (!c) continue;
        const tw::ColliderBounds b = c->bounds();
        lo = glm::min(lo, b.min());
        hi = glm::max(hi, b.max());
    }
    const glm::vec3 size = hi - lo;
    const float r = voxelResolution;
    voxelBounds.center = (lo + hi) * 0.5f;
    // Rounded up so that whole cells cover the box: a size of 2.3 at 0.5 becomes 2.5, extents
    // 1.25, which gives five cells along that axis.
    voxelBounds.extents = RoundVector(size, r) * 0.5f;

    voxels.clear();
    const glm::vec3 e = voxelBounds.extents;
    for (float x = -e.x; x < e.x; x += r)
        for (float y = -e.y; y < e.y; y += r)
            for (float z = -e.z; z < e.z; z += r) {
                const glm::vec3 p = glm::vec3(x + r * 0.5f, y + r * 0.5f, z + r * 0.5f) + voxelBounds.center;
                for (const tw::Ref<tw::Collider>& c : colliders)
                    if (c && PointIsInsideCollider(*c, p)) {
                        voxels.push_back(p);
                        // One hit is enough, so a cell where colliders overlap is counted once.
                        break;
                    }
            }

    t.setPosition(position);
    t.setRotation(rotation);
    t.setLocalScale(scale);
    // Cells can jut out of the box, so its volume is the upper limit: a centred 1.2 m cube at 0.5
    // takes 27 cells, 3.375 m³, and the box's 1.728 m³ is kept.
    volume = std::min(size.x * size.y * size.z, r * r * r * static_cast<float>(voxels.size()));
}

// Allocates afresh each time, because disabling frees the arrays. The ocean's settings and damping
// areas are copied here, so later changes to them reach the job only at the next enabling.
void BuoyantObject::onEnable() {
    if (!setUp_) return;
    const Ocean& ocean = *SingletonAsset<Ocean>::Instance();
    const size_t n = voxels.size();
    waveDampingAreasData_.allocateCopy(std::span<const WaveDampingAreaData>(Ocean::waveDampingAreas), this);
    jobHeights_.allocate(n, this);
    // Refilled every frame rather than made anew, so a frame allocates nothing.
    worldPositions_.allocate(n, this);
    job_.speed = ocean.speed;
    job_.noiseScale = ocean.noiseScale;
    job_.waveHeight = ocean.waveHeight;
    job_.waveDampingAreasData = waveDampingAreasData_.span();
    job_.heights = jobHeights_.span();
    job_.worldPositions = worldPositions_.span();
    jobDisposed = false;
    updateSamplePoints();
    scheduleJob();
}

void BuoyantObject::updateSamplePoints() {
    // Only world x and z are wanted: two rows of the matrix.
    const glm::mat4 m = transform().localToWorldMatrix();
    // glm indexes as m[column][row], so a row is gathered from three columns.
    const glm::vec3 rowX(m[0][0], m[1][0], m[2][0]), rowZ(m[0][2], m[1][2], m[2][2]);
    for (size_t i = 0; i < voxels.size(); ++i)
        samplePoints[i] = {glm::dot(rowX, voxels[i]) + m[3][0], glm::dot(rowZ, voxels[i]) + m[3][2]};
}

void BuoyantObject::scheduleJob() {
    // Overwrites the array the job reads, so no batch may be using it: update completes the batch
    // first, and onEnable has only just allocated the array.
    std::copy(samplePoints.begin(), samplePoints.end(), worldPositions_.begin());
    job_.timeSinceLevelLoad = static_cast<float>(engine().time().timeSinceLevelLoad());
    if (!queries_ && !WaterHeightQueries::applicationIsQuitting()) queries_ = WaterHeightQueries::instance();
    if (WaterHeightQueries* queries = queries_.get()) {
        queries->Remove(&job_);  // enabled earlier this frame: queued once only
        queries->Add(&job_);
    }
}

void BuoyantObject::completeJob() {
    // Also at quit, when the manager no longer answers instance() but its batch may still run.
    if (WaterHeightQueries* queries = queries_.get()) queries->Complete();
}

// The heights may be read only after the batch is complete, and they belong to the sample
// positions of the previous scheduling, not to the ones computed below.
void BuoyantObject::update() {
    if (jobDisposed) return;
    completeJob();
    std::copy(jobHeights_.begin(), jobHeights_.end(), heights.begin());
    updateSamplePoints();
    scheduleJob();
}

BuoyantObject::StepFrame BuoyantObject::stepFrame() const {
    StepFrame f;
    f.localToWorld = transform().localToWorldMatrix();
    f.rotation = glm::mat3_cast(transform().rotation());
    // The inverse of a pure rotation is its transpose.
    f.toBody = glm::transpose(f.rotation);
    f.velocity = RB->velocity();
    f.angularVelocity = RB->angularVelocity();
    f.centerOfMass = RB->worldCenterOfMass();
    f.archimedes = localArchimedesForce;
    f.mass = RB->mass();
    f.resolution = voxelResolution;
    f.perSample = voxels.empty() ? 0.0f : 1.0f / static_cast<float>(voxels.size());
    f.dampingPerMps = DAMPFER * f.mass;
    return f;
}

// Adds to curSeaForce rather than setting it; fixedUpdate clears it at the start of each step.
void BuoyantObject::applySums(const StepSums& sums) {
    // The samples' forces at their points, summed: one force at the centre plus their torque.
    curSeaForce += sums.force;
    RB->addForce(sums.force, tw::ForceMode::Force);
    RB->addTorque(sums.torque, tw::ForceMode::Force);
}

// Applies a single sample straight away. `position` is in the body's frame, `waterHeight` is a
// world height used without waterLevelOffset, and `submergedAmount` is added to, not set.
void BuoyantObject::BuoyancyForce(glm::vec3 position, float waterHeight, float& submergedAmount,
                                  DebugDrawing& _debug) {
    if (!RB) return;
    StepSums sums;
    sampleForce(stepFrame(), position, waterHeight, sums, _debug);
    submergedAmount += sums.submerged;
    applySums(sums);
}

void BuoyantObject::fixedUpdate() {
    if (!setUp_ || !RB) return;
    curSeaForce = glm::vec3(0.0f);
    float submerged = 0.0f;
    // Only the per-sample path fills debugInfo. With no voxels neither path runs, yet UpdateDrag
    // below still does and brings the drag back towards its base.
    if (!voxels.empty() && recordDebugInfo) {
        const StepFrame frame = stepFrame();
        StepSums sums;
        for (size_t i = 0; i < voxels.size(); ++i)
            sampleForce(frame, voxels[i], heights[i] + waterLevelOffset, sums, debugInfo[i]);
        applySums(sums);
        submerged = sums.submerged;
    } else if (!voxels.empty()) {
        stepWithoutDebugInfo(submerged);
    }
    UpdateDrag(submerged);
    if (!onUpdateSeaForce.empty()) onUpdateSeaForce.raise(curSeaForce);
}

// The same forces as sampleForce, summed by the step kernel in the body's own axes.
void BuoyantObject::stepWithoutDebugInfo(float& submergedAmount) {
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::mat3 toWorld = glm::mat3_cast(transform().rotation());
    const glm::mat3 toBody = glm::transpose(toWorld);
    BuoyancyKernel::Step step;
    step.x = voxelX_;
    step.y = voxelY_;
    step.z = voxelZ_;
    step.heights = heights;
    step.waterLevelOffset = waterLevelOffset;
    // The matrix holds rotation and scale; turning it back into body axes leaves the scale.
    step.shape = toBody * glm::mat3(m);
    step.rowY = glm::vec3(m[0][1], m[1][1], m[2][1]);
    step.originY = m[3][1];
    step.resolution = voxelResolution;
    step.up = toBody[1];
    // Measured from the object's origin, because the kernel subtracts it from shape · q, which has
    // no translation.
    step.centre = toBody * (RB->worldCenterOfMass() - glm::vec3(m[3]));
    step.velocity = toBody * RB->velocity();
    step.spin = toBody * RB->angularVelocity();
    step.dampingPerMps = DAMPFER * RB->mass();
    step.lift = localArchimedesForce.y;
    const BuoyancyKernel::Sums sums = BuoyancyKernel::run(step);
    // The kernel returns a plain sum, while UpdateDrag expects a fraction from 0 to 1. The caller
    // has checked that there are voxels.
    submergedAmount = sums.submerged / static_cast<float>(voxels.size());
    StepSums world;
    world.force = toWorld * glm::vec3(sums.forceX, sums.forceY, 0.0f);
    world.torque = toWorld * sums.torque;
    applySums(world);
}

void BuoyantObject::UpdateDrag(float submergedAmount) {
    if (!RB) return;
    // Goes a quarter of the remaining way each step, which smooths sudden changes: from 0 towards
    // 1 it reads 0.25, 0.4375, 0.578.
    percentSubmerged += (submergedAmount - percentSubmerged) * 0.25f;
    // Eleven times the base drag when fully under water.
    RB->setDrag(baseDrag + percentSubmerged * 10.0f * baseDrag);
    // Unlike the linear drag, this adds a fixed amount of up to 0.5, so it works even with a base
    // of zero.
    RB->setAngularDrag(baseAngularDrag + percentSubmerged * 0.5f);
}

// Reached from both onDisable and onDestroy, so the arrays are released only if jobDisposed is not
// yet set. The job must be out of the queue and its batch finished before that.
void BuoyantObject::releaseJobArrays() {
    if (WaterHeightQueries* queries = queries_.get()) {
        queries->Remove(&job_);  // not yet in a batch
        queries->Complete();     // or in the batch in flight
    }
    if (jobDisposed) return;
    waveDampingAreasData_.release();
    jobHeights_.release();
    worldPositions_.release();
    // The spans would otherwise still point into the released arrays.
    job_.worldPositions = {};
    job_.heights = {};
    job_.waveDampingAreasData = {};
    jobDisposed = true;
}

void BuoyantObject::onDisable() { releaseJobArrays(); }

void BuoyantObject::onDestroy() { releaseJobArrays(); }

void BuoyantObject::DisableScript() { startSequence(c_DisableScript()); }

// Another batch may have been started during the frame waited; if it is still running, the
// component stays enabled. Having no manager counts as completed.
tw::Sequence BuoyantObject::c_DisableScript() {
    completeJob();
    co_await tw::nextFrame();
    if (!queries_ || queries_->IsCompleted()) {
        setEnabled(false);
        tw::Log::log("Was completed");
    } else {
        tw::Log::log("Was not completed");
    }
}

}  // namespace tide::WaterSystem
