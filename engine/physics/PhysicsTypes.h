#pragma once
// Small value types shared by the rigid bodies, the colliders and the world queries.
#include <cstdint>

namespace tw {

/// How addForce and its relatives interpret their vector.
enum class ForceMode {
    Force,           // N, spread over the step: velocity += F / m × dt
    Acceleration,    // m/s², spread over the step, mass ignored: velocity += a × dt
    Impulse,         // N·s, at once: velocity += J / m
    VelocityChange,  // m/s, at once, mass ignored: velocity += Δv
};

/// How a body is kept from passing through thin colliders at speed. The continuous modes
/// sweep a sphere inside the body along its motion each step; they cost more.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Whether a query reports trigger volumes. UseGlobal follows PhysicsSystem::queriesHitTriggers(),
/// which is on unless changed: by default queries do report triggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// A 32-bit set of layers (bit n = layer n, the GameObject's layer 0–31).
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

}  // namespace tw
