#pragma once
// The rigid-body world of one Engine. Made once after the engine (and destroyed before it), it
// joins the engine's frame loop. In every physics step (after the components' fixedUpdate) it:
// 1. takes in colliders and bodies that were enabled, changed or disabled, and the transforms
//    moved by hand (a teleport), and moves kinematic bodies to their transforms or targets;
// 2. advances the world by exactly one step of dt (no sub-steps, no interpolation);
// 3. writes the pose of every dynamic body back into its object's transform;
// 4. tells both sides of every trigger overlap and every contact that began or ended.
// Colliders of destroyed, disabled or deactivated objects leave the world (the other side of a
// pair then gets its exit, as long as the leaving collider still exists); reactivated ones
// rejoin. Queries see the world as of the last step, plus colliders that joined since.
//
// Every query takes a layer mask (bits of GameObject layers) and a trigger option; with
// QueryTriggerInteraction::UseGlobal, the default, trigger volumes are reported unless
// setQueriesHitTriggers(false) was called.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace tw {

class Collider;
class Rigidbody;

class PhysicsSystem : public EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The physics system of `engine`, or none.
    static PhysicsSystem* of(const Engine& engine);
    /// The physics system of Engine::current(), or none.
    static PhysicsSystem* current();
    Engine& engine() const { return engine_; }

    // --- Settings ---
    glm::vec3 gravity() const;  // m/s², default (0, −9.81, 0)
    void setGravity(glm::vec3 gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    /// Colliders on layers `a` and `b` pass through each other and do not trigger each other.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layerCollisionIgnored(int a, int b) const;

    // --- Stepping ---
    tw::SystemSlot slot() const override { return tw::SystemSlot::Physics; }
    void physicsStep(double dt) override;
    /// Applies hand-made transform changes now, so queries see moved objects before the next step.
    void syncTransforms();
    /// Call after moving colliders under another body (reparenting), so they change bodies.
    void markHierarchyChanged() { topologyDirty_ = true; }

    // --- Queries ---
    /// The nearest collider along the ray within maxDistance.
    bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 LayerMask layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first, into `hits` (cleared first). Returns the count.
    size_t raycastAll(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit>& hits,
                      float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The colliders that overlap the box (centre, half extents, orientation) into `results`
    /// (cleared first). Surfaces that only touch, within 1 mm, do not count.
    size_t overlapBox(glm::vec3 center, glm::vec3 halfExtents, std::vector<Collider*>& results,
                      glm::quat orientation = glm::quat(1, 0, 0, 0), LayerMask layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider overlaps the box, as overlapBox counts them.
    bool checkBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation = glm::quat(1, 0, 0, 0),
                  LayerMask layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first collider the box meets when moved from `center` along `direction` over at most
    /// maxDistance. Colliders the box overlaps at the start are not reported.
    bool boxCast(glm::vec3 center, glm::vec3 halfExtents, glm::vec3 direction, RaycastHit& hit,
                 glm::quat orientation = glm::quat(1, 0, 0, 0), float maxDistance = kInfinity,
                 LayerMask layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- Engine hooks ---
    void objectDestroyed(GameObject& object) override;
    void componentDestroyed(Component& component) override;

    // --- Called by the components ---
    void add(Collider& collider);
    void remove(Collider& collider);
    void changed(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void changed(Rigidbody& body);

    /// Bodies and colliders in the world (tests, diagnostics).
    size_t bodyCount() const;
    size_t colliderCount() const;
    /// How many times a body has been (re)built from its colliders since the system was made.
    size_t bodyBuildCount() const;

private:
    struct Impl;
    friend class Rigidbody;
    /// Builds what is pending, so a body's mass properties are current.
    void prepare();

    bool hitTriggers(QueryTriggerInteraction triggers) const {
        return triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_ : triggers == QueryTriggerInteraction::Collide;
    }

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    bool queriesHitTriggers_ = true;
    bool topologyDirty_ = true;
};

}  // namespace tw
