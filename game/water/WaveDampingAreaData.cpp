/*
 * Turns raw area settings into a consistent record and computes from it how much of the wave
 * height remains at a point, by its horizontal distance from the centre.
 */
#include "game/water/WaveDampingAreaData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tide {

WaveDampingAreaData::WaveDampingAreaData(glm::vec3 worldPosition, float dampingStartDistance,
                                         float dampingEndDistance, float dampingAmount, int32_t guid)
    : WorldPosition(worldPosition), GUID(guid) {
    DampingEndDistance = std::max(dampingEndDistance, 0.0f);
    // An inverted band collapses to a hard edge just outside the inner radius.
    DampingStartDistance = DampingEndDistance > dampingStartDistance
                               ? dampingEndDistance + std::numeric_limits<float>::denorm_min()
                               : dampingStartDistance;
    DampingAmount = std::clamp(dampingAmount, 0.0f, 1.0f);
}

bool WaveDampingAreaData::IsPointAffectedByArea(float worldPositionX, float worldPositionZ,
                                                float& dampingScalar) const {
    const float dx = worldPositionX - WorldPosition.x;
    const float dz = worldPositionZ - WorldPosition.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Written as a negation so that a NaN distance counts as outside.
    if (!(d < DampingStartDistance)) {
        dampingScalar = 0.0f;
        return false;
    }
    // With radii 15 and 5 and amount 0.25, a point 10 m out has weight 0.5 and scalar 0.875. Equal
    // radii never reach the division, as any distance below the outer one takes the first branch.
    const float weight =
        d <= DampingEndDistance ? 1.0f : 1.0f - (d - DampingEndDistance) / (DampingStartDistance - DampingEndDistance);
    dampingScalar = 1.0f - weight * DampingAmount;
    return true;
}

}  // namespace tide
