#pragma once
// One wave-damping area as a plain value: a disc on the sea (only x and z of its centre count)
// inside which the waves are flattened. Copied freely into worker jobs; `GUID` names the area
// component that made it, so the area can be removed again.
#include <cstdint>

#include <glm/vec3.hpp>

namespace tide {

struct WaveDampingAreaData {
    glm::vec3 WorldPosition{0.0f};
    float DampingStartDistance = 0.0f;  // m: outer radius; at and beyond it the waves are untouched
    float DampingEndDistance = 0.0f;    // m: inner radius; within it the full damping applies
    float DampingAmount = 0.0f;         // fraction of the wave height removed at full damping, 0..1
    int32_t GUID = 0;

    WaveDampingAreaData() = default;
    /// Normalises its values: the end distance is at least 0; an end distance beyond the start
    /// distance moves the start just outside it (a hard edge); the amount is clamped to [0, 1].
    WaveDampingAreaData(glm::vec3 worldPosition, float dampingStartDistance, float dampingEndDistance,
                        float dampingAmount, int32_t guid);

    /// Whether (x, z) lies inside the outer radius; `dampingScalar` is what the wave height is
    /// multiplied by there (1 − weight × amount), or 0 when the point is outside.
    bool IsPointAffectedByArea(float worldPositionX, float worldPositionZ, float& dampingScalar) const;
    /// m: the width of the band over which the damping fades in.
    float GetSmoothingRange() const { return DampingStartDistance - DampingEndDistance; }
};

}  // namespace tide
