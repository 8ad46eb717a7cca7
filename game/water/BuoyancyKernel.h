#pragma once
// The per-step sums of a floating body's sample forces, many samples at a time. It works in the
// body's own axes, where the forward part of each sample's force is never computed: per sample
// only its depth, its point velocity and two force components remain (see BuoyantObject for
// the force itself). The kernels (SimdKernel) agree to float rounding.
#include <cstddef>
#include <span>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "game/water/SimdKernel.h"

namespace tide::BuoyancyKernel {

/// One body in one physics step. All vectors are in the body's axes (rotation only).
struct Step {
    std::span<const float> x, y, z;  // sample positions in the body's frame, one per sample
    std::span<const float> heights;  // m: the water height under each sample
    float waterLevelOffset = 0.0f;   // m added to every height
    glm::mat3 shape{1.0f};           // sample position to its offset in body axes (scale applied)
    glm::vec3 rowY{0.0f, 1.0f, 0.0f};  // world y of a sample = dot(rowY, position) + originY
    float originY = 0.0f;
    float resolution = 0.5f;  // m: a sample's cell is 2 × this tall, its bottom this far below it
    glm::vec3 up{0.0f, 1.0f, 0.0f};  // world up
    glm::vec3 centre{0.0f};          // centre of mass, relative to the object's origin
    glm::vec3 velocity{0.0f};        // m/s of the centre of mass
    glm::vec3 spin{0.0f};            // rad/s
    float dampingPerMps = 0.0f;      // N per m/s of a sample's velocity
    float lift = 0.0f;               // N: a fully submerged sample's share of the Archimedes force
};

/// What the samples add up to, in body axes.
struct Sums {
    float forceX = 0.0f;  // N sideways (already halved)
    float forceY = 0.0f;  // N along the body's up axis
    glm::vec3 torque{0.0f};  // N·m about the centre of mass
    float submerged = 0.0f;  // sum of the samples' submerged fractions
};

Sums run(const Step& step, SimdKernel kernel = bestSimdKernel());

}  // namespace tide::BuoyancyKernel
