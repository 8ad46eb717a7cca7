/*
 * Computes the sea height in a fixed order: drifting noise, times the wave height, times the
 * damping of one area. The height functions work only on their arguments, while the shared area
 * list is changed only through Add and Remove here.
 */
#include "game/water/Ocean.h"

#include <algorithm>

#include "engine/core/PerlinNoise.h"

namespace tide {

float Ocean::GetWaterHeightAtPositionNormalized(float worldX, float worldZ, float timeSinceLevelLoad, float speed,
                                                float noiseScale) {
    // The batch kernels (WaveNoise) compute the drift once and then these same two operations.
    const float drift = timeSinceLevelLoad * speed;
    // At 10 s with speed 0.5 and noise scale 0.1, the point (20, 30) has drift 5 and reads the
    // noise at (7, 8).
    return tw::perlinNoise(drift + worldX * noiseScale, drift + worldZ * noiseScale);
}

float Ocean::ApplyDamping(float height, float worldX, float worldZ,
                          std::span<const WaveDampingAreaData> waveDampingAreasData) {
    // List order decides an overlap: 6 m under areas of 0.5 and then 0.2 becomes 3 m.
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
    return ApplyDamping(height, worldX, worldZ, waveDampingAreasData);
}

void Ocean::AddWaveDampingArea(const WaveDampingAreaData& waveDampingArea) {
    waveDampingAreas.push_back(waveDampingArea);
}

void Ocean::RemoveWaveDampingArea(const WaveDampingAreaData& waveDampingArea) {
    // Matching by GUID lets the caller pass a record whose other fields have changed; an unknown
    // GUID removes nothing.
    std::erase_if(waveDampingAreas,
                  [&](const WaveDampingAreaData& area) { return area.GUID == waveDampingArea.GUID; });
}

}  // namespace tide
