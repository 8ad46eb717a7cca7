/*
 * Computes the sea's height at a world point in two steps, drifting noise scaled to metres and
 * then damping, and edits the process-wide list of damping areas. The height functions read only
 * their parameters, not that list, so a caller decides which areas count by passing them.
 */
#include "game/water/Ocean.h"
#include "engine/resources/Resources.h"

#include <algorithm>

#include "engine/core/PerlinNoise.h"

namespace tide {

float Ocean::GetWaterHeightAtPositionNormalized(float worldX, float worldZ, float timeSinceLevelLoad, float speed,
                                                float noiseScale) {
    // The batch kernels (WaveNoise) compute the drift once and then these same two operations.
    const float drift = timeSinceLevelLoad * speed;
    // With time 2, speed 0.5 and noiseScale 0.1 the drift is 1, so the point (30, -10) samples the
    // noise at (4, 0).
    return tw::perlinNoise(drift + worldX * noiseScale, drift + worldZ * noiseScale);
}

float Ocean::ApplyDamping(float height, float worldX, float worldZ,
                          std::span<const WaveDampingAreaData> waveDampingAreasData) {
    for (const WaveDampingAreaData& area : waveDampingAreasData) {
        float dampingScalar = 0.0f;
        // Only the first covering area counts: overlapping areas never multiply.
        if (area.IsPointAffectedByArea(worldX, worldZ, dampingScalar)) return height * dampingScalar;
    }
    return height;
}

float Ocean::GetWaterHeightAtPosition(float worldX, float worldZ, float timeSinceLevelLoad, float speed,
                                      float noiseScale, float waveHeight,
                                      std::span<const WaveDampingAreaData> waveDampingAreasData) {
    const float height =
        GetWaterHeightAtPositionNormalized(worldX, worldZ, timeSinceLevelLoad, speed, noiseScale) * waveHeight;
    // Damping pulls towards world height 0, not towards the mean level: 5 m under a scalar of 0.4
    // becomes 2 m.
    return ApplyDamping(height, worldX, worldZ, waveDampingAreasData);
}

void Ocean::AddWaveDampingArea(const WaveDampingAreaData& waveDampingArea) {
    waveDampingAreas.push_back(waveDampingArea);
}

void Ocean::RemoveWaveDampingArea(const WaveDampingAreaData& waveDampingArea) {
    // Matched by GUID alone, so an entry whose other fields differ from the argument's still goes;
    // without a match the list stays as it is.
    std::erase_if(waveDampingAreas,
                  [&](const WaveDampingAreaData& area) { return area.GUID == waveDampingArea.GUID; });
}

void checkRecord(Ocean& ocean, tw::Resources::RecordCheck& check) {
    const Ocean defaults;
    // The lower limit is above 0 because a scale of 0 would give every point the same noise
    // sample.
    check.inRange("noiseScale", ocean.noiseScale, 1e-4f, 10.0f, defaults.noiseScale);
    check.inRange("speed", ocean.speed, 0.0f, 10.0f, defaults.speed);
    check.inRange("waveHeight", ocean.waveHeight, 0.0f, 30.0f, defaults.waveHeight);
}

}  // namespace tide
