#pragma once
// Many wave heights at once, with the same bits at every point as
// Ocean::GetWaterHeightAtPositionNormalized: the surface job and the height queries run on these,
// so a floating body and the surface under it never disagree, whichever kernel (SimdKernel) runs:
// Scalar is the single-point function in a loop. A lattice cell's four corner gradients come
// from one precomputed table entry, so a point costs one table load instead of six dependent
// hash lookups.
#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/water/SimdKernel.h"

namespace tide::WaveNoise {

/// out[i] = the normalised height at world (worldXZ[i].x, worldXZ[i].y). Sizes must match.
void normalizedHeights(std::span<const glm::vec2> worldXZ, float timeSinceLevelLoad, float speed, float noiseScale,
                       std::span<float> out, SimdKernel kernel = bestSimdKernel());

/// A surface's vertices in noise units before the drift: world x × noiseScale and world z ×
/// noiseScale under the surface's matrix. A surface that has not moved since the last frame
/// (the usual case: it follows the camera in coarse steps) takes its heights from these.
struct ScaledVertices {
    std::span<float> x, z;
};

/// For each vertex i: heights[pixelIndex[i]] = the normalised height under localToWorld × vertex
/// (its world x and z). Indices outside `heights` are skipped. Sizes of vertices and pixelIndex
/// must match; `keep`, when not empty, receives the vertices' scaled positions (same size).
void normalizedVertexHeights(std::span<const glm::vec3> vertices, std::span<const int32_t> pixelIndex,
                             const glm::mat4& localToWorld, float timeSinceLevelLoad, float speed, float noiseScale,
                             std::span<float> heights, SimdKernel kernel = bestSimdKernel(), ScaledVertices keep = {});

/// The same heights from scaled positions kept by normalizedVertexHeights with the same matrix and
/// noise scale: the same bits at less cost.
void normalizedVertexHeights(std::span<const float> scaledX, std::span<const float> scaledZ,
                             std::span<const int32_t> pixelIndex, float timeSinceLevelLoad, float speed,
                             std::span<float> heights, SimdKernel kernel = bestSimdKernel());

}  // namespace tide::WaveNoise
